/*
 * Times the Nebula grid engine and, separately, the vibrato stage that follows it, each in float
 * and double. Both are prepared once at the bench rate. Each iteration feeds them a fresh replayed
 * noise block, processed in place. Only the grid is seeded and given parameters; the stage takes
 * its single setting with every call.
 */
#include "BenchSupport.h"
#include "dsp/engines/NebulaModulation.h"
#include "dsp/engines/NebulaProcessor.h"

#include <vector>

// The Nebula grid at its default settings (decay 0.7, brightness 0.8, size
// 0.8), and the vibrato stage after it on its own (the argument: "Modulation"
// in percent).
namespace
{
template <typename Sample>
void BM_NebulaGrid (benchmark::State& state)
{
    NebulaProcessor engine;
    engine.seedNoise (2463534242u, 88675123u);
    engine.prepare (bench::kRate);
    // The three values passed to makeParams are the defaults named above: decay 0.7, brightness
    // 0.8 and size 0.8.
    engine.setParams (NebulaProcessor::makeParams (0.7f, 0.8f, 0.8f));

    bench::NoiseSource<Sample> source;
    std::vector<Sample> left (bench::kBlock), right (bench::kBlock);
    for (auto _ : state)
    {
        source.next (left.data(), right.data());
        engine.process (left.data(), right.data(), bench::kBlock);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    bench::reportNsPerFrame (state);
}

template <typename Sample>
void BM_NebulaModulation (benchmark::State& state)
{
    NebulaModulation stage;
    stage.prepare (bench::kRate);
    // The argument is a percent, so Arg 50 hands the stage a detune of 0.5 on every block.
    const float detune = static_cast<float> (state.range (0)) / 100.0f;

    bench::NoiseSource<Sample> source;
    std::vector<Sample> left (bench::kBlock), right (bench::kBlock);
    for (auto _ : state)
    {
        source.next (left.data(), right.data());
        stage.process (left.data(), right.data(), bench::kBlock, detune);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    bench::reportNsPerFrame (state);
}
} // namespace

BENCHMARK_TEMPLATE (BM_NebulaGrid, float);
BENCHMARK_TEMPLATE (BM_NebulaGrid, double);
// Only the 50 percent setting is registered for the stage.
BENCHMARK_TEMPLATE (BM_NebulaModulation, float)->Arg (50);
BENCHMARK_TEMPLATE (BM_NebulaModulation, double)->Arg (50);
