#pragma once

#include <cstdint>
#include <cstdlib>
#include <iostream>

// Seed of a randomised test: HALVENOR_TEST_SEED when set (to replay a
// failure), a fixed value otherwise. Printed so that every run can be replayed.
inline uint32_t testSeed()
{
    uint32_t seed = 20240611u;
    if (const char* text = std::getenv ("HALVENOR_TEST_SEED"))
        seed = static_cast<uint32_t> (std::strtoul (text, nullptr, 10));
    std::cout << "HALVENOR_TEST_SEED=" << seed << '\n';
    return seed;
}
