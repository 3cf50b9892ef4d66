#include "common/Xorshift.h"
#include "engines/DeepSpaceState.h"

#include <benchmark/benchmark.h>

#include <vector>

// Deep Space at 48 kHz in 512-sample blocks, default settings; the argument is "Modulation" in
// percent (0, the default, leaves the vibrato standing).
// "per_frame" is the CPU time of one stereo frame.
template <typename Sample>
static void BM_DeepSpace (benchmark::State& state)
{
    constexpr int blockSize = 512;
    DeepSpaceState engine;
    engine.seedNoise (2463534242u, 88675123u);
    engine.prepare (48000.0);
    const DeepSpaceParams params{0.7, 0.8, static_cast<double> (state.range (0)) / 100.0, 0.8};

    std::vector<Sample> input (2 * blockSize);
    uint32_t x = 1u;
    for (auto& s : input)
        s = static_cast<Sample> ((unitFromState (x = xorshift32 (x)) * 2.0 - 1.0) * 0.5);
    std::vector<Sample> left (blockSize), right (blockSize);

    for (auto _ : state)
    {
        std::copy (input.begin(), input.begin() + blockSize, left.begin());
        std::copy (input.begin() + blockSize, input.end(), right.begin());
        engine.processDeepSpace (left.data(), right.data(), blockSize, params);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
    state.counters["per_frame"] = benchmark::Counter (
        blockSize, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_TEMPLATE (BM_DeepSpace, float)->Arg (0)->Arg (30);
BENCHMARK_TEMPLATE (BM_DeepSpace, double)->Arg (0)->Arg (30);
