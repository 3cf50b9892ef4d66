#pragma once

#include <cstdint>

// The 32-bit xorshift step every noise source of the plug-in shares. A non-zero
// state never maps to zero, so a generator seeded away from zero runs forever.
constexpr uint32_t xorshift32 (uint32_t x) noexcept
{
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

// Unsigned state mapped to 0..1.
constexpr double unitFromState (uint32_t x) noexcept
{
    return static_cast<double> (x) / 4294967295.0;
}
