/*
 * Times the two modulated-network engines, AuroraProcessor and VoidProcessor, in float and double.
 * Each engine is prepared at the bench rate and given one depth before timing starts. Each
 * iteration then copies a fresh 512-frame stereo block of replayed noise into the buffers and
 * processes it in place.
 */
#include "BenchSupport.h"
#include "dsp/engines/AuroraProcessor.h"
#include "dsp/engines/VoidProcessor.h"

#include <type_traits>
#include <vector>

// The two modulated-network engines; the argument is "Modulation" in percent
// (0, the default, keeps the taps at whole samples).
namespace
{
template <typename Engine, typename Sample>
void BM_ModulatedNetwork (benchmark::State& state)
{
    Engine engine;
    engine.prepare (bench::kRate);
    typename Engine::Params params;
    // The argument is a percent, so Arg 50 gives a depth of 0.5 and Arg 0 gives 0.
    params.depthAmount = static_cast<float> (state.range (0)) / 100.0f;
    engine.setParams (params);

    bench::NoiseSource<Sample> source;
    std::vector<Sample> left (bench::kBlock), right (bench::kBlock);
    for (auto _ : state)
    {
        source.next (left.data(), right.data());
        // The two engines are driven through different entry points, so the call is picked at
        // compile time. The branch not taken is discarded for that engine and never instantiated.
        if constexpr (std::is_same_v<Engine, AuroraProcessor>)
            engine.process (left.data(), right.data(), bench::kBlock);
        else
            engine.processImpl (left.data(), right.data(), bench::kBlock);
        // Marking both buffers as used keeps the compiler from dropping processing whose output is
        // never read.
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    bench::reportNsPerFrame (state);
}
} // namespace

BENCHMARK_TEMPLATE (BM_ModulatedNetwork, AuroraProcessor, float)->Arg (0)->Arg (50);
BENCHMARK_TEMPLATE (BM_ModulatedNetwork, AuroraProcessor, double)->Arg (0)->Arg (50);
BENCHMARK_TEMPLATE (BM_ModulatedNetwork, VoidProcessor, float)->Arg (0)->Arg (50);
BENCHMARK_TEMPLATE (BM_ModulatedNetwork, VoidProcessor, double)->Arg (0)->Arg (50);
