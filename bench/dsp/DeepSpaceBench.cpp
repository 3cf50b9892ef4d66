/*
 * Times the Deep Space engine in float and double. The engine is seeded, prepared and given fixed
 * parameters once, with only the modulation taken from the argument. Each iteration processes one
 * replayed noise block in place.
 */
#include "BenchSupport.h"
#include "dsp/engines/DeepSpaceState.h"

#include <vector>

// Deep Space at its default settings; the argument is "Modulation" in percent
// (0, the default, leaves the vibrato standing).
template <typename Sample>
static void BM_DeepSpace (benchmark::State& state)
{
    DeepSpaceState engine;
    // Fixed seeds give the engine's noise the same start in every run.
    engine.seedNoise (2463534242u, 88675123u);
    engine.prepare (bench::kRate);
    // The third field is the modulation, so Arg 30 gives 0.3.
    const DeepSpaceParams params{0.7, 0.8, static_cast<double> (state.range (0)) / 100.0, 0.8};

    bench::NoiseSource<Sample> source;
    std::vector<Sample> left (bench::kBlock), right (bench::kBlock);
    for (auto _ : state)
    {
        source.next (left.data(), right.data());
        engine.processDeepSpace (left.data(), right.data(), bench::kBlock, params);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    bench::reportNsPerFrame (state);
}
BENCHMARK_TEMPLATE (BM_DeepSpace, float)->Arg (0)->Arg (30);
BENCHMARK_TEMPLATE (BM_DeepSpace, double)->Arg (0)->Arg (30);
