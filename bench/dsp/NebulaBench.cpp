#include "common/Xorshift.h"
#include "engines/NebulaModulation.h"
#include "engines/NebulaProcessor.h"

#include <benchmark/benchmark.h>

#include <vector>

// Nanoseconds per stereo frame at 48 kHz in 512-sample blocks, on full-scale
// noise at the default settings (decay 0.7, brightness 0.8, size 0.8).
namespace
{
constexpr int blockSize = 512;
constexpr double sampleRate = 48000.0;

template <typename Sample>
void benchNebula (benchmark::State& state, bool withModulation)
{
    NebulaProcessor engine;
    engine.prepare (sampleRate);
    engine.setParams (NebulaProcessor::makeParams (0.7f, 0.8f, 0.8f));
    NebulaModulation modulation;
    modulation.prepare (sampleRate);

    // A few seconds of noise, replayed block by block, so the grid is busy.
    constexpr int sourceLength = 1 << 18;
    std::vector<Sample> sourceL (sourceLength), sourceR (sourceLength);
    uint32_t x = 1234567u;
    for (int i = 0; i < sourceLength; ++i)
    {
        x = xorshift32 (x);
        sourceL[static_cast<std::size_t> (i)] = static_cast<Sample> (2.0 * unitFromState (x) - 1.0);
        x = xorshift32 (x);
        sourceR[static_cast<std::size_t> (i)] = static_cast<Sample> (2.0 * unitFromState (x) - 1.0);
    }

    std::vector<Sample> left (blockSize), right (blockSize);
    int offset = 0;
    for (auto _ : state)
    {
        std::copy_n (sourceL.begin() + offset, blockSize, left.begin());
        std::copy_n (sourceR.begin() + offset, blockSize, right.begin());
        offset = (offset + blockSize) % sourceLength;
        engine.process (left.data(), right.data(), blockSize);
        if (withModulation)
            modulation.process (left.data(), right.data(), blockSize, 0.5f);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
    state.counters["ns/frame"] =
        benchmark::Counter (static_cast<double> (state.iterations() * blockSize),
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

static void BM_NebulaGridFloat (benchmark::State& s)
{
    benchNebula<float> (s, false);
}
static void BM_NebulaGridDouble (benchmark::State& s)
{
    benchNebula<double> (s, false);
}
static void BM_NebulaGridModFloat (benchmark::State& s)
{
    benchNebula<float> (s, true);
}
static void BM_NebulaGridModDouble (benchmark::State& s)
{
    benchNebula<double> (s, true);
}
BENCHMARK (BM_NebulaGridFloat);
BENCHMARK (BM_NebulaGridDouble);
BENCHMARK (BM_NebulaGridModFloat);
BENCHMARK (BM_NebulaGridModDouble);
