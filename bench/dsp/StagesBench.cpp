#include "plugin/stages/Crush.h"
#include "plugin/stages/DryWetMix.h"
#include "plugin/stages/Ducker.h"
#include "plugin/stages/PreDelay.h"
#include "plugin/stages/PulseStage.h"
#include "plugin/stages/WetFilters.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

// Cost of each chain stage at work per stereo frame (the per_frame counter, in
// seconds with SI prefix: 5n = 5 ns), at
// 48 kHz in 512-sample blocks.
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

template <typename Sample>
struct StereoBlock
{
    std::vector<Sample> left, right;
    std::vector<double> dryLeft, dryRight;

    StereoBlock()
    {
        for (int k = 0; k < blockSize; ++k)
        {
            const double x = 0.5 * std::sin (0.031 * k) + 0.1 * std::sin (0.7 * k);
            left.push_back (static_cast<Sample> (x));
            right.push_back (static_cast<Sample> (-x));
            dryLeft.push_back (x);
            dryRight.push_back (0.8 * x);
        }
    }
};

void reportPerFrame (benchmark::State& state)
{
    state.counters["per_frame"] =
        benchmark::Counter (static_cast<double> (state.iterations()) * blockSize,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <typename Sample>
void BM_PreDelay (benchmark::State& state)
{
    PreDelay delay;
    delay.prepare (sampleRate);
    const int d = PreDelay::delayInSamples ({0.3f, false, 10.0f, 120.0}, sampleRate, delay.getLineLength());
    StereoBlock<Sample> b;
    for (auto _ : state)
    {
        delay.process (b.left.data(), b.right.data(), blockSize, d);
        benchmark::ClobberMemory();
    }
    reportPerFrame (state);
}

template <typename Sample>
void BM_Crush (benchmark::State& state)
{
    Crush crush;
    StereoBlock<Sample> b;
    for (auto _ : state)
    {
        crush.process (b.left.data(), b.right.data(), blockSize, 0.5f);
        benchmark::ClobberMemory();
    }
    reportPerFrame (state);
}

template <typename Sample>
void BM_PulseVcf (benchmark::State& state)
{
    PulseStage pulse;
    pulse.prepare (sampleRate, blockSize, 1.0f);
    const PulseParams params{1.0f, 2.0f, false, 2.0f, 1.0f, 0.5f, 0.0f, 0.0f, 1.0f, 0.5f, 120.0};
    StereoBlock<Sample> b;
    for (auto _ : state)
    {
        pulse.process (b.left.data(), b.right.data(), blockSize, params);
        benchmark::ClobberMemory();
    }
    reportPerFrame (state);
}

template <typename Sample>
void BM_Ducker (benchmark::State& state)
{
    Ducker ducker;
    ducker.prepare (sampleRate);
    StereoBlock<Sample> b;
    for (auto _ : state)
    {
        ducker.process (b.left.data(), b.right.data(), b.dryLeft.data(), b.dryRight.data(), nullptr, nullptr,
                        blockSize, {0.5f, 0.15f, 0.35f, 1.0f, false});
        benchmark::ClobberMemory();
    }
    reportPerFrame (state);
}

template <typename Sample>
void BM_WetFilters (benchmark::State& state)
{
    WetFilters filters;
    StereoBlock<Sample> b;
    for (auto _ : state)
    {
        filters.process (b.left.data(), b.right.data(), blockSize, 8000.0, 120.0, sampleRate);
        benchmark::ClobberMemory();
    }
    reportPerFrame (state);
}

template <typename Sample>
void BM_DryWetMix (benchmark::State& state)
{
    StereoBlock<Sample> b;
    for (auto _ : state)
    {
        mixDryWet (b.left.data(), b.right.data(), b.dryLeft.data(), b.dryRight.data(), blockSize, 0.5f);
        benchmark::ClobberMemory();
    }
    reportPerFrame (state);
}
} // namespace

BENCHMARK_TEMPLATE (BM_PreDelay, float);
BENCHMARK_TEMPLATE (BM_PreDelay, double);
BENCHMARK_TEMPLATE (BM_Crush, float);
BENCHMARK_TEMPLATE (BM_Crush, double);
BENCHMARK_TEMPLATE (BM_PulseVcf, float);
BENCHMARK_TEMPLATE (BM_PulseVcf, double);
BENCHMARK_TEMPLATE (BM_Ducker, float);
BENCHMARK_TEMPLATE (BM_Ducker, double);
BENCHMARK_TEMPLATE (BM_WetFilters, float);
BENCHMARK_TEMPLATE (BM_WetFilters, double);
BENCHMARK_TEMPLATE (BM_DryWetMix, float);
BENCHMARK_TEMPLATE (BM_DryWetMix, double);
