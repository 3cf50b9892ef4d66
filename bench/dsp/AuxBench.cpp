#include "aux/core/NoiseCore.h"
#include "aux/core/TextureCore.h"
#include "plugin/stages/NoiseLayer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Cost per stereo frame at 48 kHz in 512-sample blocks. Each iteration restores the input first (a
// copy of 2 × 512 samples, included in the figures) so the processed signal never drifts into silence.
namespace
{
constexpr int kBlock = 512;
constexpr double kRate = 48000.0;

template <typename Sample>
struct StereoSignal
{
    std::vector<Sample> sourceL, sourceR, left, right;

    StereoSignal()
        : sourceL (kBlock)
        , sourceR (kBlock)
        , left (kBlock)
        , right (kBlock)
    {
        for (int i = 0; i < kBlock; ++i)
        {
            const double t = static_cast<double> (i);
            sourceL[static_cast<size_t> (i)] =
                static_cast<Sample> (0.5 * std::sin (0.031 * t) + 0.2 * std::sin (0.37 * t));
            sourceR[static_cast<size_t> (i)] =
                static_cast<Sample> (0.5 * std::sin (0.029 * t) - 0.2 * std::sin (0.41 * t));
        }
    }

    void restore()
    {
        std::copy (sourceL.begin(), sourceL.end(), left.begin());
        std::copy (sourceR.begin(), sourceR.end(), right.begin());
    }
};

void reportPerFrame (benchmark::State& state)
{
    state.counters["per_frame"] =
        benchmark::Counter (static_cast<double> (kBlock),
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

NoiseCoreParams noiseAtWork()
{
    NoiseCoreParams p;
    p.highCut = 0.7;
    p.lowCut = 0.5;
    p.lShape = 0.5;
    p.decay = 0.5;
    p.distance = 0.5;
    p.dryWet = 0.8;
    return p;
}

template <bool UseLibraryPow>
void BM_NoiseCore (benchmark::State& state)
{
    NoiseCore core;
    core.seedNoise (2463534242u, 123456789u);
    StereoSignal<double> sig;
    const auto params = noiseAtWork();
    for (auto _ : state)
    {
        sig.restore();
        if constexpr (UseLibraryPow)
            core.processBlockRawReference (sig.left.data(), sig.right.data(), kBlock, params);
        else
            core.processBlockRaw (sig.left.data(), sig.right.data(), kBlock, params);
        benchmark::DoNotOptimize (sig.left.data());
        benchmark::ClobberMemory();
    }
    reportPerFrame (state);
}
BENCHMARK (BM_NoiseCore<false>)->Name ("NoiseCore/multiplied_powers");
BENCHMARK (BM_NoiseCore<true>)->Name ("NoiseCore/library_pow");

void BM_TextureCore (benchmark::State& state)
{
    TextureCore core;
    core.seedNoise (2463534242u, 123456789u);
    core.prepare (kRate);
    StereoSignal<double> sig;
    const TextureParams params{0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    for (auto _ : state)
    {
        sig.restore();
        core.processBlockRaw (sig.left.data(), sig.right.data(), kBlock, params);
        benchmark::DoNotOptimize (sig.left.data());
        benchmark::ClobberMemory();
    }
    reportPerFrame (state);
}
BENCHMARK (BM_TextureCore)->Name ("TextureCore/mix_0.5");

template <typename Sample>
void BM_NoiseLayerSelfOsc (benchmark::State& state)
{
    NoiseLayer layer;
    StereoSignal<Sample> sig;
    const NoiseLayerParams params{0.7f, 0.5f, 0.5f, 0.5f, 0.6f};
    for (auto _ : state)
    {
        sig.restore();
        layer.processSelfOscillating (sig.left.data(), sig.right.data(), kBlock, params, kRate);
        benchmark::DoNotOptimize (sig.left.data());
        benchmark::ClobberMemory();
    }
    reportPerFrame (state);
}
BENCHMARK (BM_NoiseLayerSelfOsc<float>)->Name ("NoiseLayer/self_osc_float");
BENCHMARK (BM_NoiseLayerSelfOsc<double>)->Name ("NoiseLayer/self_osc_double");

void BM_NoiseLayerProcessorForm (benchmark::State& state)
{
    NoiseLayer layer;
    const NoiseLayerParams params{0.7f, 0.5f, 0.5f, 0.5f, 0.6f};
    for (auto _ : state)
        benchmark::DoNotOptimize (layer.advanceProcessorForm (kBlock, params, kRate));
    reportPerFrame (state);
}
BENCHMARK (BM_NoiseLayerProcessorForm)->Name ("NoiseLayer/processor_form_lfo");
} // namespace
