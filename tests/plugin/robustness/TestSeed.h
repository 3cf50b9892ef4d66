#pragma once

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

// Seed of a randomised test: taken from the environment variable `variable`
// when it is set, drawn afresh otherwise, and printed either way so that a
// failing run replays with the same seed.
inline unsigned testSeed (const char* variable)
{
    unsigned seed = 0;
    if (const char* text = std::getenv (variable); text != nullptr && *text != '\0')
        seed = static_cast<unsigned> (std::stoul (text));
    else
        seed = std::random_device{}();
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
