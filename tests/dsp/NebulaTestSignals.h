#pragma once

#include "dsp/common/Xorshift.h"
#include "dsp/engines/NebulaProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

// Signals and measurements shared by the Nebula engine's tests.
namespace nebula_test
{
inline constexpr double pi = 3.14159265358979323846;

struct Stereo
{
    std::vector<double> left, right;
    explicit Stereo (std::size_t n)
        : left (n, 0.0)
        , right (n, 0.0)
    {
    }
};

inline NebulaProcessor makeEngine (double sampleRate, float replace, float brightness, float bigness)
{
    NebulaProcessor engine;
    engine.seedNoise (2463534242u, 88675123u);
    engine.prepare (sampleRate);
    engine.setParams (NebulaProcessor::makeParams (replace, brightness, bigness));
    return engine;
}

// Processes a whole signal in blocks of the given size.
template <typename Sample>
void run (NebulaProcessor& engine, std::vector<Sample>& left, std::vector<Sample>& right, int blockSize)
{
    const int total = static_cast<int> (left.size());
    for (int start = 0; start < total; start += blockSize)
        engine.process (left.data() + start, right.data() + start, std::min (blockSize, total - start));
}

// Sample 0 as a block of its own (the step size is then 1 from the start at
// 44.1 kHz), the rest as one block.
inline void runAfterFirstSample (NebulaProcessor& engine, Stereo& s)
{
    engine.process (s.left.data(), s.right.data(), 1);
    engine.process (s.left.data() + 1, s.right.data() + 1, static_cast<int> (s.left.size()) - 1);
}

// Full-scale white noise, both channels independent.
template <typename Sample>
void fillNoise (std::vector<Sample>& left, std::vector<Sample>& right, std::size_t count, uint32_t seed)
{
    for (std::size_t i = 0; i < count && i < left.size(); ++i)
    {
        seed = xorshift32 (seed);
        left[i] = static_cast<Sample> (2.0 * unitFromState (seed) - 1.0);
        seed = xorshift32 (seed);
        right[i] = static_cast<Sample> (2.0 * unitFromState (seed) - 1.0);
    }
}

// Largest magnitude in [from, to); infinity if anything there is not finite.
template <typename Sample>
double peakOf (const std::vector<Sample>& v, std::size_t from, std::size_t to)
{
    double peak = 0.0;
    for (std::size_t i = from; i < to && i < v.size(); ++i)
        peak = std::isfinite (static_cast<double> (v[i]))
                   ? std::max (peak, std::fabs (static_cast<double> (v[i])))
                   : INFINITY;
    return peak;
}

// Runs the engine for whole seconds in blocks of the given size, full-scale
// noise for the first noiseSeconds and silence after; returns each second's
// peak over both channels.
template <typename Sample>
std::vector<double> secondPeaks (NebulaProcessor& engine, int rate, int seconds, int noiseSeconds,
                                 int blockSize)
{
    std::vector<Sample> l (static_cast<std::size_t> (rate)), r (static_cast<std::size_t> (rate));
    std::vector<double> peaks;
    uint32_t seed = 17u;
    for (int second = 0; second < seconds; ++second)
    {
        std::fill (l.begin(), l.end(), Sample (0));
        std::fill (r.begin(), r.end(), Sample (0));
        if (second < noiseSeconds)
            fillNoise (l, r, l.size(), seed + static_cast<uint32_t> (second));
        run (engine, l, r, blockSize);
        peaks.push_back (std::max (peakOf (l, 0, l.size()), peakOf (r, 0, r.size())));
    }
    return peaks;
}

// Centre of gravity of an impulse response from `from` on (its delay in
// samples, fractional) and its total gain.
inline std::pair<double, double> delayAndGain (const std::vector<double>& v, std::size_t from)
{
    double weighted = 0.0, sum = 0.0;
    for (std::size_t i = from; i < v.size(); ++i)
    {
        weighted += static_cast<double> (i - from) * v[i];
        sum += v[i];
    }
    return {weighted / sum, sum};
}

inline double maxOf (const std::vector<double>& v, std::size_t from, std::size_t to)
{
    return *std::max_element (v.begin() + static_cast<std::ptrdiff_t> (from),
                              v.begin() + static_cast<std::ptrdiff_t> (to));
}
} // namespace nebula_test
