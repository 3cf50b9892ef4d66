#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Reproducible test signals and the comparisons tests make on what comes out.
// Plain C++: every test binary can use them, with or without the framework.

// Uniform noise on [-1, 1) in steps of 2^-23, from a linear congruential
// generator: the same numbers on every machine, and exact in float and double.
class LcgNoise
{
public:
    explicit LcgNoise (uint32_t seed) noexcept
        : state (seed)
    {
    }

    template <typename Sample>
    Sample next() noexcept
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<Sample> (state >> 8) / Sample (8388608) - Sample (1);
    }

private:
    uint32_t state;
};

// `length` samples of LcgNoise from `seed`, times `level`.
template <typename Sample>
std::vector<Sample> lcgNoise (size_t length, uint32_t seed, Sample level = Sample (1))
{
    LcgNoise noise (seed);
    std::vector<Sample> signal (length);
    for (auto& sample : signal)
        sample = noise.next<Sample>() * level;
    return signal;
}

// Stereo test signals.
std::vector<std::vector<double>> impulse (int length, double amplitude = 1.0, int at = 0);
std::vector<std::vector<double>> whiteNoise (int length, double amplitude, unsigned seed);

template <typename Target>
std::vector<std::vector<Target>> convert (const std::vector<std::vector<double>>& channels)
{
    std::vector<std::vector<Target>> result;
    for (const auto& channel : channels)
        result.emplace_back (channel.begin(), channel.end());
    return result;
}

// Largest absolute difference between two signals sample by sample; infinite
// when their lengths differ or either holds a NaN.
template <typename A, typename B>
double largestDifference (const std::vector<A>& a, const std::vector<B>& b)
{
    if (a.size() != b.size())
        return INFINITY;
    double largest = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        const double difference = std::fabs (static_cast<double> (a[i]) - static_cast<double> (b[i]));
        largest = std::isnan (difference) ? INFINITY : std::max (largest, difference);
    }
    return largest;
}
