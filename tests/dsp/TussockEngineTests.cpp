#include "dsp/stages/TussockEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double pi = 3.141592653589793;

struct StereoOut
{
    std::vector<float> left, right;
};

// A constant stereo input of `level` through a freshly prepared engine, in
// blocks of 512.
StereoOut runConstant (const tussock::Params& params, double sampleRate, int n, float level = 0.5f)
{
    TussockEngine engine;
    engine.prepare (sampleRate);
    StereoOut run{std::vector<float> (static_cast<size_t> (n), level),
                  std::vector<float> (static_cast<size_t> (n), level)};
    for (int start = 0; start < n; start += 512)
        engine.process (run.left.data() + start, run.right.data() + start, std::min (512, n - start), params);
    return run;
}

tussock::Params pulse (int wave, int mode, float depth, float rateHz)
{
    tussock::Params p;
    p.wave = wave;
    p.mode = mode;
    p.depth = depth;
    p.rateHz = rateHz;
    return p;
}

TEST (TussockEngine, DivisionsAreCyclesPerWholeNote)
{
    EXPECT_EQ (divisions, (std::array<float, 6>{1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 32.0f}));
}

TEST (TussockEngine, PhaseAdvancesByRateOverSampleRate)
{
    TussockEngine engine;
    engine.prepare (48000.0);
    std::vector<float> left (1000, 0.0f);
    engine.process (left.data(), nullptr, 1000, pulse (0, 0, 1.0f, 2.0f));
    EXPECT_NEAR (engine.getPhase(), 1000.0 / 24000.0, 1e-12);

    // 30000 samples at 2 Hz: one and a quarter cycles, wrapped into 0..1.
    std::vector<float> more (29000, 0.0f);
    engine.process (more.data(), nullptr, 29000, pulse (0, 0, 1.0f, 2.0f));
    EXPECT_NEAR (engine.getPhase(), 0.25, 1e-9);
}

TEST (TussockEngine, RestingVcaGainIsOneMinusAQuarterSquaredAtBiasZero)
{
    // Wave 5 is no wave: the modulation stays at rest, so r = 0.5 x 0.5 and gain = 1 - 1/16.
    const StereoOut run = runConstant (pulse (5, 0, 1.0f, 2.0f), 48000.0, 100);
    for (size_t k = 0; k < 100; ++k)
        ASSERT_EQ (run.left[k], std::tanh (0.5f) * 0.9375f) << k;
}

TEST (TussockEngine, SquareWithQuarterShapeIsHighForTheFirstQuarterOfEachCycle)
{
    // 1 Hz at 48 kHz: a 48 000-sample cycle; high for 12 000 samples. Depth 1
    // pushes r past 1 there (gain 0); in the rest the smoothed modulation
    // decays to exactly 0 and the gain is back at 0.9375.
    tussock::Params p = pulse (1, 0, 1.0f, 1.0f);
    p.shape = 0.25f;
    const StereoOut run = runConstant (p, 48000.0, 96000);
    const float rest = std::tanh (0.5f) * 0.9375f;

    for (const size_t cycleStart : {size_t{0}, size_t{48000}})
    {
        for (const size_t k : {1000, 6000, 11999})
            EXPECT_EQ (run.left[cycleStart + k], 0.0f) << cycleStart + k;
        for (const size_t k : {15000, 30000})
            EXPECT_NEAR (run.left[cycleStart + k], rest, 1e-4) << cycleStart + k;
        EXPECT_EQ (run.left[cycleStart + 47999], rest);
    }
}

struct WaveCase
{
    const char* name;
    int wave;
    float shape;
    double phase;
    double expectedModulation;
};

void PrintTo (const WaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class TussockWaves : public ::testing::TestWithParam<WaveCase>
{
};

TEST_P (TussockWaves, ModulationFollowsTheRectifiedWave)
{
    // A slow oscillator (0.01 Hz at 1 kHz) so the 34 Hz smoother tracks the
    // wave closely. Depth 0.5 keeps r in 0.25..0.75, where gain = 1 - r^2 can
    // be inverted: modulation = (sqrt(1 - gain) - 0.25) / 0.5.
    const WaveCase& c = GetParam();
    tussock::Params p = pulse (c.wave, 0, 0.5f, 0.01f);
    p.shape = c.shape;
    const int at = static_cast<int> (std::lround (c.phase * 100000.0));
    const StereoOut run = runConstant (p, 1000.0, at + 1);

    const double gain = static_cast<double> (run.left[static_cast<size_t> (at)]) / std::tanh (0.5);
    const double modulation = (std::sqrt (1.0 - gain) - 0.25) / 0.5;
    EXPECT_NEAR (modulation, c.expectedModulation, 3e-3);
}

INSTANTIATE_TEST_SUITE_P (
    Waves, TussockWaves,
    ::testing::Values (WaveCase{"triangleRising", 0, 0.25f, 0.2, 0.6}, // 0.2/0.25 x 2 - 1
                       WaveCase{"trianglePeak", 0, 0.25f, 0.25, 1.0},
                       WaveCase{"triangleFalling", 0, 0.25f, 0.5, 1.0 / 3}, // 0.5/0.75 x 2 - 1
                       WaveCase{"triangleNegativeHalf", 0, 0.25f, 0.8, 0.0},
                       WaveCase{"triangleShapeClamped", 0, 0.0f, 0.5,
                                0.0101}, // shape 0.01: 1 - 0.99/0.99 x ...
                       WaveCase{"squareHigh", 1, 0.5f, 0.4, 1.0}, WaveCase{"squareLow", 1, 0.5f, 0.6, 0.0},
                       WaveCase{"sawUp", 2, 0.5f, 0.8, 0.6}, WaveCase{"sawUpNegativeHalf", 2, 0.5f, 0.3, 0.0},
                       WaveCase{"sawDown", 3, 0.5f, 0.1, 0.8},
                       WaveCase{"sawDownNegativeHalf", 3, 0.5f, 0.7, 0.0}),
    [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

// Step response of y += (x - y)(1 - z), z = exp(-2 pi f / rate), from rest.
void expectOnePoleStep (const std::vector<float>& out, size_t from, double cornerHz, double sampleRate,
                        double target)
{
    const double z = std::exp (-2.0 * pi * cornerHz / sampleRate);
    for (size_t k = 0; k < 200; ++k)
        ASSERT_NEAR (out[from + k], target * (1.0 - std::pow (z, static_cast<double> (k + 1))), 2e-6) << k;
}

TEST (TussockEngine, RestingVcfCornerIs1700HzAtBiasZero)
{
    // Depth 1 but no wave: the corner is h x 3000 + 200 = 1700 Hz.
    const StereoOut run = runConstant (pulse (5, 1, 1.0f, 2.0f), 48000.0, 200);
    expectOnePoleStep (run.left, 0, 1700.0, 48000.0, std::tanh (0.5));
    expectOnePoleStep (run.right, 0, 1700.0, 48000.0, std::tanh (0.5));
}

TEST (TussockEngine, FullyModulatedVcfCornerIsCappedAt15kHz)
{
    // Bias 1: rest corner 3200 Hz, eight times that at full modulation, capped.
    tussock::Params p = pulse (1, 1, 1.0f, 0.1f);
    p.shape = 0.99f;
    p.bias = 1.0f;
    TussockEngine engine;
    engine.prepare (48000.0);
    std::vector<float> silence (5000, 0.0f); // lets the modulation settle at 1
    engine.process (silence.data(), nullptr, 5000, p);

    std::vector<float> step (200, 0.5f);
    engine.process (step.data(), nullptr, 200, p);
    expectOnePoleStep (step, 0, 15000.0, 48000.0, std::tanh (0.5));
}

TEST (TussockEngine, DriveScalesIntoTheSoftClipper)
{
    tussock::Params p = pulse (5, 0, 1.0f, 2.0f);
    p.driveDb = 20.0f;
    EXPECT_NEAR (runConstant (p, 48000.0, 1, 0.2f).left[0], std::tanh (2.0) * 0.9375, 1e-6);
    p.driveDb = -100.0f;
    EXPECT_EQ (runConstant (p, 48000.0, 1, 0.2f).left[0], 0.0f);
    p.driveDb = 0.0f;
    p.outputGain = 0.5f;
    EXPECT_NEAR (runConstant (p, 48000.0, 1, 0.2f).left[0], std::tanh (0.2) * 0.9375 * 0.5, 1e-7);
}

TEST (TussockEngine, SpreadOfOneRunsTheRightChannelHalfACycleAhead)
{
    // 10 Hz at 48 kHz: 4800-sample cycles. A triangle at depth 0.5 keeps the
    // output a smooth function of the phase.
    tussock::Params p = pulse (0, 0, 0.5f, 10.0f);
    p.spread = 1.0f;
    const StereoOut run = runConstant (p, 48000.0, 14400);
    for (size_t k = 4800; k < 9600; k += 37)
        ASSERT_NEAR (run.right[k], run.left[k + 2400], 1e-5) << k;
    // At the start of a cycle the left wave is at its trough, the right at its peak.
    EXPECT_GT (run.left[4800] - run.right[4800], 0.1f);

    p.spread = 0.0f;
    const StereoOut together = runConstant (p, 48000.0, 4800);
    EXPECT_EQ (together.left, together.right);
}

TEST (TussockEngine, LeftOnlyBufferRunsTheLeftPath)
{
    const tussock::Params p = pulse (0, 1, 0.7f, 3.0f);
    const StereoOut stereo = runConstant (p, 44100.0, 2000);

    TussockEngine engine;
    engine.prepare (44100.0);
    std::vector<float> mono (2000, 0.5f);
    for (int start = 0; start < 2000; start += 512)
        engine.process (mono.data() + start, nullptr, std::min (512, 2000 - start), p);
    EXPECT_EQ (mono, stereo.left);
}

TEST (TussockEngine, NonFiniteOrHugeRatesNeverPoisonThePhase)
{
    TussockEngine engine;
    engine.prepare (48000.0);
    std::vector<float> left (256, 0.5f), right (256, 0.5f);
    for (const float rate : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                             168000.0f, -3.0f, 2.0f})
    {
        tussock::Params p = pulse (2, 0, 1.0f, rate);
        engine.process (left.data(), right.data(), 256, p);
        EXPECT_GE (engine.getPhase(), 0.0) << rate;
        EXPECT_LT (engine.getPhase(), 1.0) << rate;
        for (size_t k = 0; k < 256; ++k)
        {
            ASSERT_TRUE (std::isfinite (left[k])) << rate;
            ASSERT_TRUE (std::isfinite (right[k])) << rate;
        }
    }
}

TEST (TussockEngine, PrepareReturnsToRest)
{
    const tussock::Params p = pulse (2, 1, 1.0f, 5.0f);
    TussockEngine engine;
    engine.prepare (48000.0);
    std::vector<float> first (3000, 0.5f);
    engine.process (first.data(), nullptr, 3000, p);

    engine.prepare (48000.0);
    EXPECT_EQ (engine.getPhase(), 0.0);
    std::vector<float> again (3000, 0.5f);
    engine.process (again.data(), nullptr, 3000, p);
    EXPECT_EQ (again, first);
}
} // namespace
