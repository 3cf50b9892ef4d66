#pragma once

#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>

// Seed of a randomised test: taken from the environment variable `variable`
// when it is set (to replay a failure), else `fixed` when the test has one,
// else drawn afresh; printed either way so that every run can be replayed.
inline unsigned testSeed (const char* variable, std::optional<unsigned> fixed = std::nullopt)
{
    unsigned seed = 0;
    if (const char* text = std::getenv (variable); text != nullptr && *text != '\0')
        seed = static_cast<unsigned> (std::strtoul (text, nullptr, 10));
    else
        seed = fixed.has_value() ? *fixed : std::random_device{}();
    std::cout << "[ SEED     ] " << variable << "=" << seed << std::endl;
    return seed;
}

// A positive number from the environment variable `variable`, or `fallback`.
inline double testSetting (const char* variable, double fallback)
{
    if (const char* text = std::getenv (variable); text != nullptr && *text != '\0')
        if (const auto value = std::strtod (text, nullptr); value > 0.0)
            return value;
    return fallback;
}
