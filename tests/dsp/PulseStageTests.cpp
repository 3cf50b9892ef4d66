/*
 * Tests PulseStage in two parts. The first part checks how the parameters are turned into an
 * oscillator rate and into engine settings. The second part runs audio in float and double
 * precision. It checks a bit-identical bypass at zero amount, the 50 ms equal-power ramp from dry
 * to engine output, and that splitting a buffer into blocks or changing the prepared block size
 * gives the same bits. It also checks recovery after an overflowing tempo, and that prepare sets
 * the amount with no ramp. Each stage is prepared before any process call, and the ramp state
 * carries across calls.
 */
#include "dsp/stages/PulseStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double pi = 3.141592653589793;

// The parameter defaults: free 2 Hz triangle in VCA mode, depth 1.
PulseParams defaults (float amount)
{
    // Only the amount is a parameter here; each test starts from these values and overrides
    // individual fields by name.
    return PulseParams{amount, 2.0f, false, 2.0f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 120.0};
}

// ---------------------------------------------------------------- rate

struct RateCase
{
    // Used both as the gtest case suffix and by PrintTo.
    const char* name;
    bool sync;
    // Index into the note-value table, as a float so the rounding and clamping cases below can be
    // exercised.
    float syncRate;
    double bpm;
    float expectedHz;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo (const RateCase& c, std::ostream* os)
{
    *os << c.name;
}

class PulseRate : public ::testing::TestWithParam<RateCase>
{
};

TEST_P (PulseRate, IsFreeOrTheNoteValueAtTheTempo)
{
    PulseParams p = defaults (1.0f);
    p.speedHz = 2.5f;
    p.sync = GetParam().sync;
    p.syncRate = GetParam().syncRate;
    p.bpm = GetParam().bpm;
    // Worked cases: syncRate 2 gives 4 cycles per whole note, and 4 x 120 / 240 = 2 Hz. Index 2.5
    // is expected to round to 3 (8 cycles, 4 Hz). Index 9 is expected to clamp to the top entry
    // (32 cycles, 16 Hz), and -2 to the bottom entry (1 cycle, 0.5 Hz). EXPECT_FLOAT_EQ allows a
    // few ULPs of difference.
    EXPECT_FLOAT_EQ (PulseStage::rateHz (p), GetParam().expectedHz);
}

// Synced: cycles per whole note x bpm / 240.
INSTANTIATE_TEST_SUITE_P (Rates, PulseRate,
                          ::testing::Values (RateCase{"free", false, 2.0f, 120.0, 2.5f},
                                             RateCase{"quarterAt120", true, 2.0f, 120.0, 2.0f},
                                             RateCase{"thirtySecondAt120", true, 5.0f, 120.0, 16.0f},
                                             RateCase{"wholeAt120", true, 0.0f, 120.0, 0.5f},
                                             RateCase{"quarterAt90", true, 2.0f, 90.0, 1.5f},
                                             RateCase{"halfRoundsAway", true, 2.5f, 120.0, 4.0f},
                                             RateCase{"aboveTable", true, 9.0f, 120.0, 16.0f},
                                             RateCase{"belowTable", true, -2.0f, 120.0, 0.5f}),
                          [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

TEST (PulseRate, EngineSettingsComeFromTheParameters)
{
    PulseParams p = defaults (1.0f);
    p.depth = 0.3f;
    p.shape = 0.7f;
    p.bias = -0.4f;
    p.wave = 2.9f;
    p.mode = 1.0f;
    p.spread = 0.6f;
    // Drive, offset and output gain are expected to stay at their neutral values (0 dB, 0, 1)
    // whatever the parameters say.
    const tussock::Params e = PulseStage::engineParams (p);
    EXPECT_EQ (e.driveDb, 0.0f);
    // This is the free-running speed from defaults, because sync is off.
    EXPECT_EQ (e.rateHz, 2.0f);
    EXPECT_EQ (e.depth, 0.3f);
    EXPECT_EQ (e.shape, 0.7f);
    EXPECT_EQ (e.offset, 0.0f);
    EXPECT_EQ (e.bias, -0.4f);
    EXPECT_EQ (e.wave, 2); // truncated
    EXPECT_EQ (e.mode, 1);
    EXPECT_EQ (e.spread, 0.6f);
    EXPECT_EQ (e.outputGain, 1.0f);
}

// ---------------------------------------------------------------- audio

template <typename Sample>
class PulseStageAudio : public ::testing::Test
{
protected:
    // A sine advancing 0.01 rad per sample; a negative amplitude gives the inverted copy used for
    // the right channel.
    static std::vector<Sample> tone (int n, double amplitude)
    {
        std::vector<Sample> v (static_cast<size_t> (n));
        for (int k = 0; k < n; ++k)
            v[static_cast<size_t> (k)] = static_cast<Sample> (amplitude * std::sin (0.01 * k));
        return v;
    }

    static double tolerance() { return std::is_same_v<Sample, float> ? 2e-6 : 1e-7; }
};

using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (PulseStageAudio, SampleTypes);

TYPED_TEST (PulseStageAudio, ZeroAmountWithoutRampPassesTheSignalBitIdentical)
{
    PulseStage stage;
    // The third argument is the starting amount. Starting at 0 with a target of 0 means no ramp is
    // in progress.
    stage.prepare (48000.0, 512, 0.0f);
    // Peaks of 1.5 would be soft-clipped by the engine.
    std::vector<TypeParam> left = TestFixture::tone (512, 1.5), right = TestFixture::tone (512, -1.5);
    const auto inL = left, inR = right;
    stage.process (left.data(), right.data(), 512, defaults (0.0f));
    EXPECT_EQ (left, inL);
    EXPECT_EQ (right, inR);
    EXPECT_EQ (stage.getEngine().getPhase(), 0.0); // the oscillator did not run
}

TYPED_TEST (PulseStageAudio, TinyAmountsSkipTheEngineButAdvanceTheRamp)
{
    PulseStage stage;
    stage.prepare (48000.0, 4096, 0.0f);
    std::vector<TypeParam> left = TestFixture::tone (3000, 0.5), right = left;
    const auto in = left;
    // The target is above zero but small enough that the engine is expected to be skipped
    // entirely, so the signal must come back unchanged.
    stage.process (left.data(), right.data(), 3000, defaults (0.00009f));
    EXPECT_EQ (left, in);
    // Exact equality shows the 2400-sample ramp reached its target within the 3000 samples, even
    // though the engine never ran.
    EXPECT_EQ (stage.getAmount().getCurrentValue(), 0.00009f);
    EXPECT_FALSE (stage.getAmount().isSmoothing());
}

TYPED_TEST (PulseStageAudio, FullAmountReplacesTheSignalWithTheSoftClippedEngineOutput)
{
    // Depth 0 in VCA mode: the engine gives tanh(x) x 0.9375 whatever the wave does.
    PulseParams p = defaults (1.0f);
    p.depth = 0.0f;
    PulseStage stage;
    // Preparing at amount 1 means the ramp is already at full, so every sample is pure engine
    // output.
    stage.prepare (48000.0, 512, 1.0f);
    std::vector<TypeParam> left = TestFixture::tone (512, 2.0), right = TestFixture::tone (512, -2.0);
    const auto inL = left, inR = right;
    stage.process (left.data(), right.data(), 512, p);
    for (size_t k = 0; k < 512; ++k)
    {
        // What is left of the input is cos(pi/2) in single precision, below 1e-7.
        ASSERT_NEAR (left[k], std::tanh (static_cast<double> (inL[k])) * 0.9375, 3e-7) << k;
        // 3e-7 covers the float rounding of tanh plus the residual dry term.
        ASSERT_NEAR (right[k], std::tanh (static_cast<double> (inR[k])) * 0.9375, 3e-7) << k;
    }
}

TYPED_TEST (PulseStageAudio, AmountRampsOver50MsWithTheEqualPowerLaw)
{
    // 48 kHz: 2400-sample ramp. Depth 0 keeps the engine output at tanh(x) x 0.9375.
    PulseParams p = defaults (1.0f);
    p.depth = 0.0f;
    PulseStage stage;
    // Prepared at 0 and processed with amount 1, so the ramp starts on the first sample.
    stage.prepare (48000.0, 4096, 0.0f);
    const double x = 0.4;
    std::vector<TypeParam> left (3000, static_cast<TypeParam> (x)), right = left;
    stage.process (left.data(), right.data(), 3000, p);

    const double engineOut = std::tanh (x) * 0.9375;
    for (size_t k = 0; k < 3000; k += 7)
    {
        // The ramp takes its first step on sample 0, so sample k has progress (k + 1) / 2400. It
        // reaches 1 at k = 2399 and stays there.
        const double a = std::min (static_cast<double> (k + 1) / 2400.0, 1.0);
        // The dry signal is weighted by cos and the engine output by sin, so the summed power of
        // the two gains stays at 1 across the ramp.
        const double want = x * std::cos (a * pi / 2) + engineOut * std::sin (a * pi / 2);
        ASSERT_NEAR (left[k], want, 5e-5) << k;
        ASSERT_NEAR (right[k], want, 5e-5) << k;
    }
    // Halfway: both gains are sin(pi/4).
    EXPECT_NEAR (left[1199], (x + engineOut) * std::sin (pi / 4), 5e-5);
}

TYPED_TEST (PulseStageAudio, UnchangedAmountDoesNotRestartTheRampAndBlockSplittingChangesNothing)
{
    // One 512-sample block against 512 one-sample blocks, with a ramp in progress.
    PulseParams p = defaults (0.8f);
    p.mode = 1.0f;
    PulseStage whole, split;
    whole.prepare (48000.0, 512, 0.0f);
    split.prepare (48000.0, 512, 0.0f);
    std::vector<TypeParam> wholeL = TestFixture::tone (512, 0.7), wholeR = TestFixture::tone (512, 0.3);
    std::vector<TypeParam> splitL = wholeL, splitR = wholeR;

    // With the ramp going from 0 to 0.8 over 2400 samples, the whole 512-sample block falls inside
    // the ramp.
    whole.process (wholeL.data(), wholeR.data(), 512, p);
    for (int k = 0; k < 512; ++k)
        split.process (splitL.data() + k, splitR.data() + k, 1, p);

    EXPECT_EQ (splitL, wholeL);
    EXPECT_EQ (splitR, wholeR);
    EXPECT_EQ (split.getEngine().getPhase(), whole.getEngine().getPhase());
    // 2 Hz at 48 kHz: 1/24000 of a cycle per sample.
    EXPECT_NEAR (whole.getEngine().getPhase(), 512.0 / 24000.0, 1e-12);
}

TYPED_TEST (PulseStageAudio, BlocksBeyondThePreparedSizeGiveTheSameResult)
{
    PulseParams p = defaults (1.0f);
    p.wave = 1.0f;
    PulseStage small, large;
    // Both stages start at 0.5 and ramp to 1. The 1000-sample block exceeds the 64-sample
    // preparation, and the outputs must still match bit for bit.
    small.prepare (44100.0, 64, 0.5f);
    large.prepare (44100.0, 1024, 0.5f);
    std::vector<TypeParam> smallL = TestFixture::tone (1000, 0.9), smallR = TestFixture::tone (1000, 0.2);
    std::vector<TypeParam> largeL = smallL, largeR = smallR;
    small.process (smallL.data(), smallR.data(), 1000, p);
    large.process (largeL.data(), largeR.data(), 1000, p);
    EXPECT_EQ (smallL, largeL);
    EXPECT_EQ (smallR, largeR);
}

TYPED_TEST (PulseStageAudio, AnAbsurdTempoDoesNotSilenceThePulseForGood)
{
    // A finite but absurd host tempo overflows the single-precision rate.
    PulseParams p = defaults (1.0f);
    p.sync = true;
    // 1e300 x 4 / 240 is far beyond the float range, so the rate becomes infinite.
    p.bpm = 1.0e300;
    PulseStage stage;
    stage.prepare (48000.0, 512, 1.0f);
    std::vector<TypeParam> left = TestFixture::tone (512, 0.5), right = left;
    stage.process (left.data(), right.data(), 512, p);

    p.bpm = 120.0;
    left = TestFixture::tone (512, 0.5);
    right = left;
    // Back at 120 bpm, the second block must give finite output and a phase wrapped below 1,
    // showing the overflow left no lasting state.
    stage.process (left.data(), right.data(), 512, p);
    for (size_t k = 0; k < 512; ++k)
    {
        ASSERT_TRUE (std::isfinite (static_cast<double> (left[k]))) << k;
        ASSERT_TRUE (std::isfinite (static_cast<double> (right[k]))) << k;
    }
    EXPECT_LT (stage.getEngine().getPhase(), 1.0);
}

TYPED_TEST (PulseStageAudio, PrepareSetsTheAmountWithoutRamp)
{
    PulseStage stage;
    stage.prepare (48000.0, 512, 0.6f);
    // Prepare jumps straight to the given amount, with no smoothing pending.
    EXPECT_EQ (stage.getAmount().getCurrentValue(), 0.6f);
    EXPECT_FALSE (stage.getAmount().isSmoothing());

    // The ramp length is floor(0.05 x rate): 2205 samples at 44.1 kHz.
    stage.prepare (44100.0, 512, 0.0f);
    std::vector<TypeParam> left (512, TypeParam (0)), right = left;
    PulseParams p = defaults (1.0f);
    // 4 x 512 + 156 = 2204 samples, one short of the ramp length.
    for (int block = 0; block < 4; ++block)
        stage.process (left.data(), right.data(), 512, p);
    std::vector<TypeParam> tail (156, TypeParam (0)), tailR = tail;
    stage.process (tail.data(), tailR.data(), 156, p);
    EXPECT_TRUE (stage.getAmount().isSmoothing()); // 2204 samples done
    // The 2205th sample completes the ramp, which lands exactly on 1.
    stage.process (tail.data(), tailR.data(), 1, p);
    EXPECT_FALSE (stage.getAmount().isSmoothing());
    EXPECT_EQ (stage.getAmount().getCurrentValue(), 1.0f);
}
} // namespace
