#include "BenchSupport.h"
#include "dsp/aux/NoiseCore.h"
#include "dsp/aux/TextureCore.h"
#include "dsp/stages/NoiseLayer.h"

#include <vector>

// The noise layer in both forms and the texturizer. The noise processor and
// the texturizer work on 64-bit copies of the block in either sample type, so
// they have one figure each.
namespace
{
// What the noise layer hands the noise processor at "Noise" 0.5 and the other
// noise knobs at their defaults.
NoiseCoreParams chainNoise()
{
    NoiseCoreParams p;
    p.highCut = 0.6;
    p.lowCut = 0.3;
    p.lShape = 0.5;
    p.decay = 0.2;
    p.distance = 0.35;
    p.dryWet = 0.5;
    return p;
}

void BM_NoiseProcessor (benchmark::State& state)
{
    NoiseCore core;
    core.seedNoise (2463534242u, 123456789u);
    const auto params = chainNoise();
    bench::NoiseSource<double> source;
    std::vector<double> left (bench::kBlock), right (bench::kBlock);
    for (auto _ : state)
    {
        source.next (left.data(), right.data());
        core.processBlockRaw (left.data(), right.data(), bench::kBlock, params);
        benchmark::DoNotOptimize (left.data());
    }
    bench::reportNsPerFrame (state);
}
BENCHMARK (BM_NoiseProcessor);

// The chain's texturizer settings (brightness and punch 0.5); the argument is
// the mix in percent: 0 when "Clouds" is at 0, where it still runs.
void BM_Texturizer (benchmark::State& state)
{
    TextureCore core;
    core.seedNoise (2463534242u, 123456789u);
    core.prepare (bench::kRate);
    const double mix = static_cast<double> (state.range (0)) / 100.0;
    const TextureParams params{0.5, 0.5, mix, 0.5, 0.5, mix};
    bench::NoiseSource<double> source;
    std::vector<double> left (bench::kBlock), right (bench::kBlock);
    for (auto _ : state)
    {
        source.next (left.data(), right.data());
        core.processBlockRaw (left.data(), right.data(), bench::kBlock, params);
        benchmark::DoNotOptimize (left.data());
    }
    bench::reportNsPerFrame (state);
}
BENCHMARK (BM_Texturizer)->Arg (0)->Arg (50);

// The self-running generator at "Noise" 0.5 and the other knobs at their defaults.
template <typename Sample>
void BM_NoiseGenerator (benchmark::State& state)
{
    NoiseLayer layer;
    const NoiseLayerParams params{0.5f, 0.6f, 0.3f, 0.2f, 0.35f};
    bench::NoiseSource<Sample> source;
    std::vector<Sample> left (bench::kBlock), right (bench::kBlock);
    for (auto _ : state)
    {
        source.next (left.data(), right.data());
        layer.processSelfOscillating (left.data(), right.data(), bench::kBlock, params, bench::kRate);
        benchmark::DoNotOptimize (left.data());
    }
    bench::reportNsPerFrame (state);
}
BENCHMARK_TEMPLATE (BM_NoiseGenerator, float);
BENCHMARK_TEMPLATE (BM_NoiseGenerator, double);
} // namespace
