#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

// Whole-block questions about samples, asked of their bit patterns so that the
// loops have no branch and no floating-point compare per sample and the
// compiler takes several samples per instruction. A sample's magnitude bits
// (all but the sign) order like the magnitudes themselves as unsigned
// integers, with infinity above every finite value and NaN above infinity.
namespace samplescan
{
template <typename Sample>
struct Layout;

template <>
struct Layout<float>
{
    using Bits = std::uint32_t;
    static constexpr Bits magnitude = 0x7fffffffu;
    static constexpr Bits exponent = 0x7f800000u;
    static constexpr Bits exponentStep = 0x00800000u;
    static constexpr Bits top = 0x80000000u;
};

template <>
struct Layout<double>
{
    using Bits = std::uint64_t;
    static constexpr Bits magnitude = 0x7fffffffffffffffu;
    static constexpr Bits exponent = 0x7ff0000000000000u;
    static constexpr Bits exponentStep = 0x0010000000000000u;
    static constexpr Bits top = 0x8000000000000000u;
};

template <typename Sample>
typename Layout<Sample>::Bits bitsOf (Sample x) noexcept
{
    typename Layout<Sample>::Bits bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

// True when no sample is infinite or NaN. Their exponent field is all ones,
// and only then does one more step of the exponent carry into the top bit.
template <typename Sample>
bool allFinite (const Sample* data, int numSamples) noexcept
{
    using L = Layout<Sample>;
    typename L::Bits carries = 0;
    for (int i = 0; i < numSamples; ++i)
        carries |= (bitsOf (data[i]) & L::exponent) + L::exponentStep;
    return (carries & L::top) == 0;
}

// True when every |sample| <= limit (false for NaN); limit must be finite and
// not negative. A magnitude above the limit's makes the difference wrap
// around into the top bit.
template <typename Sample>
bool allWithin (const Sample* data, int numSamples, Sample limit) noexcept
{
    using L = Layout<Sample>;
    const auto limitBits = bitsOf (limit);
    typename L::Bits wraps = 0;
    for (int i = 0; i < numSamples; ++i)
        wraps |= limitBits - (bitsOf (data[i]) & L::magnitude);
    return (wraps & L::top) == 0;
}
} // namespace samplescan
