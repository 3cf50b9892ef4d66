#include "engines/AuroraProcessor.h"
#include "engines/VoidProcessor.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

// Cost of the two modulated-network engines in nanoseconds per stereo frame at 48 kHz with
// 512-sample blocks; the argument is the detune amount in percent.
namespace
{
constexpr int kBlock = 512;

template <typename Sample>
std::vector<Sample> noiseBlock (uint32_t seed)
{
    std::vector<Sample> block (kBlock);
    for (auto& s : block)
    {
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<Sample> (static_cast<double> (seed) / 4294967296.0 - 0.5);
    }
    return block;
}

template <typename Engine, typename Sample>
void runEngine (benchmark::State& state)
{
    Engine engine;
    engine.prepare (48000.0);
    typename Engine::Params params;
    params.depthAmount = static_cast<float> (state.range (0)) / 100.0f;
    engine.setParams (params);

    const std::vector<Sample> inL = noiseBlock<Sample> (1u);
    const std::vector<Sample> inR = noiseBlock<Sample> (2u);
    std::vector<Sample> left (kBlock);
    std::vector<Sample> right (kBlock);
    for (auto _ : state)
    {
        left = inL;
        right = inR;
        if constexpr (std::is_same_v<Engine, AuroraProcessor>)
            engine.process (left.data(), right.data(), kBlock);
        else
            engine.processImpl (left.data(), right.data(), kBlock);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    state.counters["ns/frame"] =
        benchmark::Counter (static_cast<double> (state.iterations()) * kBlock,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK_TEMPLATE (runEngine, AuroraProcessor, float)->Arg (0)->Arg (50);
BENCHMARK_TEMPLATE (runEngine, AuroraProcessor, double)->Arg (0)->Arg (50);
BENCHMARK_TEMPLATE (runEngine, VoidProcessor, float)->Arg (0)->Arg (50);
BENCHMARK_TEMPLATE (runEngine, VoidProcessor, double)->Arg (0)->Arg (50);
