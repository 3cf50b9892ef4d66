#pragma once

#include "dsp/common/Xorshift.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// What every engine and stage benchmark shares: 48 kHz, 512-sample blocks, a
// replayed stereo noise source, and the "ns/frame" counter (CPU time of one
// stereo frame; shown with an SI prefix, 5n = 5 ns).
namespace bench
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

// Uniform noise in -0.5..0.5, a few seconds of it so that feedback networks
// stay busy, handed out block by block (the copy is part of every figure and
// costs well under a nanosecond per frame).
template <typename Sample>
class NoiseSource
{
public:
    explicit NoiseSource (uint32_t seed = 1234567u)
        : left (kLength)
        , right (kLength)
    {
        for (int i = 0; i < kLength; ++i)
        {
            seed = xorshift32 (seed);
            left[static_cast<size_t> (i)] = static_cast<Sample> (unitFromState (seed) - 0.5);
            seed = xorshift32 (seed);
            right[static_cast<size_t> (i)] = static_cast<Sample> (unitFromState (seed) - 0.5);
        }
    }

    void next (Sample* outLeft, Sample* outRight)
    {
        std::copy_n (left.begin() + offset, kBlock, outLeft);
        std::copy_n (right.begin() + offset, kBlock, outRight);
        offset = (offset + kBlock) % (kLength - kBlock);
    }

private:
    static constexpr int kLength = 1 << 17;
    std::vector<Sample> left, right;
    int offset = 0;
};

inline void reportNsPerFrame (benchmark::State& state)
{
    state.counters["ns/frame"] = benchmark::Counter (kBlock, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}
} // namespace bench
