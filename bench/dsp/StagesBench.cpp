/*
 * Times the stages around the engine one at a time, in float and double. Each benchmark prepares
 * its stage once where the stage needs it and fixes the settings outside the loop. Each iteration
 * then refreshes the shared wet and dry buffers and runs one block. ClobberMemory after each call
 * makes the writes count as observed, so the work cannot be optimised away.
 */
#include "BenchSupport.h"
#include "dsp/stages/Crush.h"
#include "dsp/stages/DryWetMix.h"
#include "dsp/stages/Ducker.h"
#include "dsp/stages/PreDelay.h"
#include "dsp/stages/PulseStage.h"
#include "dsp/stages/WetFilters.h"

#include <vector>

// The chain's stages around the engine, each at work.
namespace
{
// Holds the wet block in the benchmarked sample type and a dry block that is always double. The
// ducker and the dry/wet mix take their dry input from the second.
template <typename Sample>
struct Buffers
{
    // Different seeds keep the wet and dry noise from being identical, which a ducker keyed from
    // the dry signal or a mix of the two would otherwise see.
    bench::NoiseSource<Sample> wet{11u};
    bench::NoiseSource<double> dry{12u};
    std::vector<Sample> left = std::vector<Sample> (bench::kBlock),
                        right = std::vector<Sample> (bench::kBlock);
    std::vector<double> dryLeft = std::vector<double> (bench::kBlock),
                        dryRight = std::vector<double> (bench::kBlock);

    // Both sources advance together, so each iteration pays for two block copies.
    void next()
    {
        wet.next (left.data(), right.data());
        dry.next (dryLeft.data(), dryRight.data());
    }
};

// Pre-delay 0.3 (600 ms).
template <typename Sample>
void BM_PreDelay (benchmark::State& state)
{
    PreDelay delay;
    delay.prepare (bench::kRate);
    // The delay length is worked out once before the loop, so only the block processing is timed.
    const int d = PreDelay::delayInSamples ({0.3f, false, 10.0f, 120.0}, bench::kRate, delay.getLineLength());
    Buffers<Sample> b;
    for (auto _ : state)
    {
        b.next();
        delay.process (b.left.data(), b.right.data(), bench::kBlock, d);
        benchmark::ClobberMemory();
    }
    bench::reportNsPerFrame (state);
}

// Crush 0.5.
template <typename Sample>
void BM_Crush (benchmark::State& state)
{
    // Crush is not prepared; its amount of 0.5 is passed with every block.
    Crush crush;
    Buffers<Sample> b;
    for (auto _ : state)
    {
        b.next();
        crush.process (b.left.data(), b.right.data(), bench::kBlock, 0.5f);
        benchmark::ClobberMemory();
    }
    bench::reportNsPerFrame (state);
}

// Pulse fully in, depth 1, triangle at 2 Hz; the argument is the mode (0 VCA, 1 VCF).
template <typename Sample>
void BM_Pulse (benchmark::State& state)
{
    PulseStage pulse;
    // The pulse stage is prepared with the rate and the 512-frame block size before any
    // processing.
    pulse.prepare (bench::kRate, bench::kBlock, 1.0f);
    // The ninth field is the mode from the argument: 0 selects VCA and 1 selects VCF.
    const PulseParams params{
        1.0f, 2.0f, false, 2.0f, 1.0f, 0.5f, 0.0f, 0.0f, static_cast<float> (state.range (0)), 0.0f, 120.0};
    Buffers<Sample> b;
    for (auto _ : state)
    {
        b.next();
        pulse.process (b.left.data(), b.right.data(), bench::kBlock, params);
        benchmark::ClobberMemory();
    }
    bench::reportNsPerFrame (state);
}

// Duck 0.5 with half the look-ahead, keyed from the dry input.
template <typename Sample>
void BM_Ducker (benchmark::State& state)
{
    Ducker ducker;
    ducker.prepare (bench::kRate);
    Buffers<Sample> b;
    for (auto _ : state)
    {
        b.next();
        // The ducker is keyed from the double-precision dry buffers.
        ducker.process (b.left.data(), b.right.data(), b.dryLeft.data(), b.dryRight.data(), nullptr, nullptr,
                        bench::kBlock, {0.5f, 0.15f, 0.35f, 0.5f, false});
        benchmark::ClobberMemory();
    }
    bench::reportNsPerFrame (state);
}

// High cut 8 kHz, low cut 120 Hz.
template <typename Sample>
void BM_WetFilters (benchmark::State& state)
{
    WetFilters filters;
    Buffers<Sample> b;
    for (auto _ : state)
    {
        b.next();
        // The filters take the rate on every call, since they are never prepared.
        filters.process (b.left.data(), b.right.data(), bench::kBlock, 8000.0, 120.0, bench::kRate);
        benchmark::ClobberMemory();
    }
    bench::reportNsPerFrame (state);
}

// Dry/wet 0.5.
template <typename Sample>
void BM_DryWetMix (benchmark::State& state)
{
    // The mix is a free function with no state, so there is nothing to set up before the loop.
    Buffers<Sample> b;
    for (auto _ : state)
    {
        b.next();
        mixDryWet (b.left.data(), b.right.data(), b.dryLeft.data(), b.dryRight.data(), bench::kBlock, 0.5f);
        benchmark::ClobberMemory();
    }
    bench::reportNsPerFrame (state);
}
} // namespace

// Every stage is registered for both sample types.
BENCHMARK_TEMPLATE (BM_PreDelay, float);
BENCHMARK_TEMPLATE (BM_PreDelay, double);
BENCHMARK_TEMPLATE (BM_Crush, float);
BENCHMARK_TEMPLATE (BM_Crush, double);
BENCHMARK_TEMPLATE (BM_Pulse, float)->Arg (0)->Arg (1);
BENCHMARK_TEMPLATE (BM_Pulse, double)->Arg (0)->Arg (1);
BENCHMARK_TEMPLATE (BM_Ducker, float);
BENCHMARK_TEMPLATE (BM_Ducker, double);
BENCHMARK_TEMPLATE (BM_WetFilters, float);
BENCHMARK_TEMPLATE (BM_WetFilters, double);
BENCHMARK_TEMPLATE (BM_DryWetMix, float);
BENCHMARK_TEMPLATE (BM_DryWetMix, double);
