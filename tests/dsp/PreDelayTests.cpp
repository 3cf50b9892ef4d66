/*
 * Tests PreDelay in three ways: the line length that prepare picks for a sample rate, the static
 * delayInSamples conversion from free or tempo-synced settings, and the stereo process path fed in
 * blocks. The line holds eight seconds of samples, clamped between 16 and 1600000. Delays are
 * rounded and capped one sample below the line length. The audio tests push distinct ramps
 * through, so any misplaced, repeated or stale sample fails an exact compare.
 */
#include "dsp/stages/HostTempo.h"
#include "dsp/stages/PreDelay.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
// ---------------------------------------------------------------- line length

struct LineLengthCase
{
    double sampleRate;
    int expected;
};

// Labels each parameterised case by its rate in the test output.
void PrintTo (const LineLengthCase& c, std::ostream* os)
{
    *os << c.sampleRate << " Hz";
}

class PreDelayLineLength : public ::testing::TestWithParam<LineLengthCase>
{
};

TEST_P (PreDelayLineLength, HoldsEightSecondsWithinBounds)
{
    PreDelay delay;
    delay.prepare (GetParam().sampleRate);
    EXPECT_EQ (delay.getLineLength(), GetParam().expected);
}

// 8 s × rate, rounded up: 44100 gives 352800; 200000 and 384000 both hit the 1600000 ceiling; and
// 1 Hz gives 8, which is raised to the 16-sample floor.
INSTANTIATE_TEST_SUITE_P (Rates, PreDelayLineLength,
                          ::testing::Values (LineLengthCase{44100.0, 352800}, LineLengthCase{48000.0, 384000},
                                             LineLengthCase{192000.0, 1536000},
                                             LineLengthCase{200000.0, 1600000},
                                             LineLengthCase{384000.0, 1600000},
                                             LineLengthCase{44100.1, 352801}, // ceil(352800.8)
                                             LineLengthCase{1.0, 16}));

// ---------------------------------------------------------------- delay time

struct DelayCase
{
    const char* name;
    PreDelayParams params;
    double sampleRate;
    int lineLength;
    int expected;
};

void PrintTo (const DelayCase& c, std::ostream* os)
{
    *os << c.name;
}

class PreDelayTime : public ::testing::TestWithParam<DelayCase>
{
};

TEST_P (PreDelayTime, IsTheRoundedTimeCappedAtTheLine)
{
    const DelayCase& c = GetParam();
    EXPECT_EQ (PreDelay::delayInSamples (c.params, c.sampleRate, c.lineLength), c.expected);
}

// Aggregate order: the knob, the sync flag, the note rate and the tempo. The cases show that rate
// and tempo do not affect an unsynced delay.
PreDelayParams freeTime (float derez)
{
    return {derez, false, 10.0f, 120.0};
}
PreDelayParams synced (float rate, double bpm)
{
    return {0.0f, true, rate, bpm};
}

// The synced rate indexes a note table. Index 0 is the dotted double whole (12 beats, 6 s at 120
// bpm), 10 a quarter, 14 an eighth triplet, 16 a sixteenth, and the top entry a 1/32 triplet.
// Fractional rates round half away from zero (10.5 → 11, a quarter triplet), and out-of-table
// rates clamp to the ends. An enormous product must still cap at the line without int overflow.
INSTANTIATE_TEST_SUITE_P (
    Cases, PreDelayTime,
    ::testing::Values (
        // Free: 2 s x derez.
        DelayCase{"quarterKnob", freeTime (0.25f), 48000.0, 384000, 24000},
        DelayCase{"zero", freeTime (0.0f), 48000.0, 384000, 0},
        DelayCase{"fullKnob", freeTime (1.0f), 44100.0, 352800, 88200},
        DelayCase{"aboveRangeClamped", freeTime (1.5f), 48000.0, 384000, 96000},
        DelayCase{"belowRangeClamped", freeTime (-0.5f), 48000.0, 384000, 0},
        // 0.5 s x 5 Hz = 2.5 samples: halves round away from zero.
        DelayCase{"halfRoundsUp", freeTime (0.25f), 5.0, 16, 3},
        // Synced: 60 x beats / bpm seconds.
        DelayCase{"quarterAt120", synced (10.0f, 120.0), 48000.0, 384000, 24000},
        DelayCase{"dottedDoubleWholeAt120", synced (0.0f, 120.0), 48000.0, 384000, 288000},
        DelayCase{"eighthTripletAt90", synced (14.0f, 90.0), 48000.0, 384000, 10667}, // 10666.67
        DelayCase{"sixteenthAt140", synced (16.0f, 140.0), 44100.0, 352800, 4725},    // 60/4/140 s
        DelayCase{"rawRateHalfAway", synced (10.5f, 120.0), 48000.0, 384000, 16000},  // 1/4T: 1/3 s
        DelayCase{"rawRateRoundedDown", synced (10.4f, 120.0), 48000.0, 384000, 24000},
        DelayCase{"rateAboveTable", synced (25.0f, 120.0), 48000.0, 384000, 2000}, // 1/32T: 1/24 s
        DelayCase{"rateBelowTable", synced (-3.0f, 120.0), 48000.0, 384000, 288000},
        // 2/1. at 60 bpm is 12 s, longer than the 8 s line.
        DelayCase{"cappedAtLine", synced (0.0f, 60.0), 44100.0, 352800, 352799},
        // A vanishingly slow tempo: the product is far beyond int range.
        DelayCase{"hugeProductCapped", synced (0.0f, 1.0e-300), 48000.0, 384000, 383999}),
    [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

// sanitiseHostTempo must turn a missing, zero, negative, infinite or NaN tempo into 120 bpm, which
// makes a quarter note 24000 samples at 48 kHz.
TEST (PreDelayTempo, UnusableHostTemposSyncAt120)
{
    for (const std::optional<double> host :
         {std::optional<double>{}, std::optional<double>{0.0}, std::optional<double>{-120.0},
          std::optional<double>{std::numeric_limits<double>::infinity()},
          std::optional<double>{std::numeric_limits<double>::quiet_NaN()}})
    {
        // 1/4 at 120 bpm = 0.5 s.
        EXPECT_EQ (PreDelay::delayInSamples (synced (10.0f, sanitiseHostTempo (host)), 48000.0, 384000),
                   24000);
    }
}

// ---------------------------------------------------------------- audio

template <typename Sample>
class PreDelayAudio : public ::testing::Test
{
protected:
    // A sequence with no repeats, so any misplaced sample shows.
    static std::vector<Sample> ramp (int n, double offset)
    {
        std::vector<Sample> v (static_cast<size_t> (n));
        for (int k = 0; k < n; ++k)
            v[static_cast<size_t> (k)] = static_cast<Sample> (offset + 0.001 * k);
        return v;
    }

    // Runs the pair through in blocks of blockSize and checks the output is
    // the input exactly `expectedDelay` samples late (zeros before).
    static void expectDelayedBy (PreDelay& delay, int requestedDelay, int expectedDelay, int n, int blockSize)
    {
        // Different offsets keep the left and right channels distinct, so a swapped channel would
        // fail.
        const std::vector<Sample> inL = ramp (n, 0.25);
        const std::vector<Sample> inR = ramp (n, -0.5);
        std::vector<Sample> left = inL, right = inR;
        // The last block may be short, because n need not be a multiple of blockSize.
        for (int start = 0; start < n; start += blockSize)
            delay.process (left.data() + start, right.data() + start, std::min (blockSize, n - start),
                           requestedDelay);

        for (int k = 0; k < n; ++k)
        {
            const auto i = static_cast<size_t> (k);
            // Zeros before the delay require the line to start silent.
            const Sample wantL =
                k >= expectedDelay ? inL[static_cast<size_t> (k - expectedDelay)] : Sample (0);
            const Sample wantR =
                k >= expectedDelay ? inR[static_cast<size_t> (k - expectedDelay)] : Sample (0);
            ASSERT_EQ (left[i], wantL) << "sample " << k;
            ASSERT_EQ (right[i], wantR) << "sample " << k;
        }
    }
};

using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (PreDelayAudio, SampleTypes);

TYPED_TEST (PreDelayAudio, DelaysByExactlyTheRequestedSamples)
{
    for (const int d : {1, 7, 250, 799})
    {
        PreDelay delay;
        delay.prepare (100.0); // 800-sample line: several wraps in 3000 samples
        ASSERT_EQ (delay.getLineLength(), 800);
        // Blocks of 64 do not divide 800, so the wrap of the line falls mid-block.
        TestFixture::expectDelayedBy (delay, d, d, 3000, 64);
    }
}

TYPED_TEST (PreDelayAudio, RequestBeyondTheLineIsCapped)
{
    PreDelay delay;
    delay.prepare (100.0);
    // 5000 is capped at the line length − 1, which is 799; blocks of 333 exercise another split.
    TestFixture::expectDelayedBy (delay, 5000, 799, 3000, 333);
}

TYPED_TEST (PreDelayAudio, ZeroDelayPassesUnchanged)
{
    PreDelay delay;
    delay.prepare (48000.0);
    TestFixture::expectDelayedBy (delay, 0, 0, 1000, 100);
}

TYPED_TEST (PreDelayAudio, LineIsFedWhileTheDelayIsZero)
{
    // 1000 Hz: a 1 s delay is 1000 samples.
    PreDelay delay;
    delay.prepare (1000.0);
    // Knob 0.5 × 2 s = 1 s, which is 1000 samples at 1000 Hz.
    const int delaySamples = PreDelay::delayInSamples (freeTime (0.5f), 1000.0, delay.getLineLength());
    ASSERT_EQ (delaySamples, 1000);

    const std::vector<TypeParam> in = TestFixture::ramp (4000, 0.1);
    std::vector<TypeParam> left = in, right = in;
    // With the delay at 0, the line is still written on every sample, so the later read finds real
    // history.
    delay.process (left.data(), right.data(), 3000, 0);
    delay.process (left.data() + 3000, right.data() + 3000, 1000, delaySamples);

    // The first sample after the change is the input of one second ago, not silence.
    for (size_t k = 3000; k < 4000; ++k)
    {
        ASSERT_EQ (left[k], in[k - 1000]) << k;
        ASSERT_EQ (right[k], in[k - 1000]) << k;
    }
}

TYPED_TEST (PreDelayAudio, PrepareSilencesTheLines)
{
    PreDelay delay;
    delay.prepare (100.0);
    std::vector<TypeParam> left (500, TypeParam (0.75)), right (500, TypeParam (-0.75));
    delay.process (left.data(), right.data(), 500, 0);

    // A second prepare must clear the stored 0.75 samples, so a delay of 5 reads only zeros.
    delay.prepare (100.0);
    std::vector<TypeParam> quietL (10, TypeParam (0)), quietR (10, TypeParam (0));
    delay.process (quietL.data(), quietR.data(), 10, 5);
    for (size_t k = 0; k < 10; ++k)
    {
        EXPECT_EQ (quietL[k], TypeParam (0));
        EXPECT_EQ (quietR[k], TypeParam (0));
    }
}
} // namespace
