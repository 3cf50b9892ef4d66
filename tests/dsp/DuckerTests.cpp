/*
 * Checks the Ducker stage in two ways: settingsFor and gainForEnvelope as pure mappings, and
 * process on stereo audio in both float and double. The audio tests build wet, dry and sidechain
 * buffers with the typed fixture and push them through process in blocks, which overwrites the
 * buffers in place. They then read whole outputs, the first wet sample below 1, or getEnvelope. As
 * the settings test shows, DuckerParams is filled in the order depth, attack, release, look-ahead,
 * sidechain switch.
 */
#include "dsp/common/ChainLatency.h"
#include "dsp/stages/Ducker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
// Wet and dry both leave the ducker this many samples late.
constexpr auto latency = static_cast<size_t> (chainLatencySamples);

// ---------------------------------------------------------------- settings

TEST (DuckerSettings, TimesAndLookAheadFollowTheKnobs)
{
    // Out-of-range knobs clamp: depth 1.5 gives 1, and look-ahead 1 gives the full chain latency.
    // Each coefficient is 1 - exp(-1 / samples), so attack 0 is 1 ms (48 samples at 48 kHz) and
    // release 1 is 800 ms (38400 samples).
    const Ducker::Settings fastest = Ducker::settingsFor ({1.5f, 0.0f, 1.0f, 1.0f, false}, 48000.0);
    EXPECT_EQ (fastest.depth, 1.0f);
    EXPECT_NEAR (fastest.attackCoeff, 1.0 - std::exp (-1.0 / 48.0), 1e-6);     // 1 ms
    EXPECT_NEAR (fastest.releaseCoeff, 1.0 - std::exp (-1.0 / 38400.0), 1e-7); // 800 ms
    EXPECT_EQ (fastest.lookahead, chainLatencySamples);

    // At the other end, depth -0.5 clamps to 0, and attack 1 and release 0 both map to 50 ms,
    // which is 2205 samples at 44.1 kHz.
    const Ducker::Settings slowest = Ducker::settingsFor ({-0.5f, 1.0f, 0.0f, 0.0f, false}, 44100.0);
    EXPECT_EQ (slowest.depth, 0.0f);
    EXPECT_NEAR (slowest.attackCoeff, 1.0 - std::exp (-1.0 / 2205.0), 1e-7); // 50 ms
    EXPECT_NEAR (slowest.releaseCoeff, 1.0 - std::exp (-1.0 / 2205.0), 1e-7);
    EXPECT_EQ (slowest.lookahead, 0);

    struct LookCase
    {
        float knob;
        int samples;
    };
    // Look-ahead is the knob times the 255-sample latency, rounded to nearest: 0.5 gives 127.5 and
    // so 128, and 0.25 gives 63.75 and so 64. Knobs outside 0..1 clamp to the ends.
    for (const LookCase c : {LookCase{0.5f, 128} /* 127.5 away from zero */, LookCase{0.25f, 64},
                             LookCase{2.0f, chainLatencySamples}, LookCase{-1.0f, 0}})
        EXPECT_EQ (Ducker::settingsFor ({0.5f, 0.5f, 0.5f, c.knob, false}, 48000.0).lookahead, c.samples)
            << c.knob;
}

TEST (DuckerSettings, GainFallsWithThreeTimesTheEnvelope)
{
    // Gain is 1 - depth x min(3 x envelope, 1): an envelope of 0.1 at depth 0.5 gives 1 - 0.5 x
    // 0.3 = 0.85. An envelope of 0.34 triples past 1 and clamps, so full depth mutes, and depth 0
    // keeps the gain at 1 whatever the envelope.
    EXPECT_NEAR (Ducker::gainForEnvelope (0.1f, 0.5f), 0.85f, 1e-6f);
    EXPECT_EQ (Ducker::gainForEnvelope (0.0f, 1.0f), 1.0f);
    EXPECT_EQ (Ducker::gainForEnvelope (0.34f, 1.0f), 0.0f);
    EXPECT_EQ (Ducker::gainForEnvelope (0.9f, 0.25f), 0.75f);
    EXPECT_EQ (Ducker::gainForEnvelope (0.9f, 0.0f), 1.0f);
}

// ---------------------------------------------------------------- audio

template <typename Sample>
class DuckerAudio : public ::testing::Test
{
protected:
    // Wet and sidechain use the sample type under test, while dry stays double in both
    // instantiations.
    struct Signals
    {
        std::vector<Sample> wetL, wetR;
        std::vector<double> dryL, dryR;
        std::vector<Sample> sideL, sideR;
    };

    // The right channels are fixed scalings of the left ones, so one shared gain shows up on both
    // sides in the same ratio.
    static Signals make (
        int n, const std::function<double (int)>& dry, const std::function<double (int)>& wet,
        const std::function<double (int)>& side = [] (int) { return 0.0; })
    {
        Signals s;
        for (int k = 0; k < n; ++k)
        {
            s.dryL.push_back (dry (k));
            s.dryR.push_back (-0.5 * dry (k));
            s.wetL.push_back (static_cast<Sample> (wet (k)));
            s.wetR.push_back (static_cast<Sample> (0.25 * wet (k)));
            s.sideL.push_back (static_cast<Sample> (side (k)));
            s.sideR.push_back (static_cast<Sample> (-side (k)));
        }
        return s;
    }

    // Runs everything through in blocks; withSide = false passes null side pointers.
    static void run (Ducker& ducker, Signals& s, const DuckerParams& params, int blockSize,
                     bool withSide = true)
    {
        const int n = static_cast<int> (s.wetL.size());
        // The last block is cut to what remains, so block sizes that do not divide n still cover
        // every sample.
        for (int start = 0; start < n; start += blockSize)
            ducker.process (s.wetL.data() + start, s.wetR.data() + start, s.dryL.data() + start,
                            s.dryR.data() + start, withSide ? s.sideL.data() + start : nullptr,
                            withSide ? s.sideR.data() + start : nullptr, std::min (blockSize, n - start),
                            params);
    }

    // First output index at which the wet (a steady 1) is reduced.
    static int firstReduced (const Signals& s)
    {
        // The scan starts at the latency because the first outputs are the delay's zeros, which
        // would otherwise count as reduced.
        for (size_t k = latency; k < s.wetL.size(); ++k)
            if (s.wetL[k] < Sample (1))
                return static_cast<int> (k);
        return -1;
    }
};

using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (DuckerAudio, SampleTypes);

constexpr double noise (int k)
{
    // Gives repeatable values in [-0.5, 0.499]; the small k used here keep k x 7919 inside int.
    return ((k * 7919) % 1000) / 1000.0 - 0.5;
}

TYPED_TEST (DuckerAudio, DryAndWetLeaveExactly255SamplesLateAfterSilence)
{
    Ducker ducker;
    ducker.prepare (48000.0);
    auto s = TestFixture::make (2000, noise, [] (int k) { return noise (k + 500); });
    const auto in = s;
    // Depth 0 makes the gain exactly 1, so each output must equal its input bit for bit, shifted
    // by the latency, with zeros before it.
    TestFixture::run (ducker, s, {0.0f, 0.15f, 0.35f, 0.0f, false}, 100);

    for (size_t k = 0; k < 2000; ++k)
    {
        const bool early = k < latency;
        ASSERT_EQ (s.dryL[k], early ? 0.0 : in.dryL[k - latency]) << k;
        ASSERT_EQ (s.dryR[k], early ? 0.0 : in.dryR[k - latency]) << k;
        ASSERT_EQ (s.wetL[k], early ? TypeParam (0) : in.wetL[k - latency]) << k;
        ASSERT_EQ (s.wetR[k], early ? TypeParam (0) : in.wetR[k - latency]) << k;
    }
}

TYPED_TEST (DuckerAudio, SteadyLevelOfAThirdOrMoreMutesTheWetFully)
{
    Ducker ducker;
    ducker.prepare (48000.0);
    auto s = TestFixture::make (
        4800, [] (int) { return 0.5; }, [] (int) { return 1.0; });
    TestFixture::run (ducker, s, {1.0f, 0.0f, 0.35f, 0.0f, false}, 512);
    // An envelope of at least a third triples to 1 or more, so the gain clamps and both wet
    // channels are exactly 0 once the attack has settled.
    EXPECT_GE (ducker.getEnvelope(), 1.0f / 3.0f);
    for (size_t k = 4000; k < 4800; ++k)
    {
        ASSERT_EQ (s.wetL[k], TypeParam (0)) << k;
        ASSERT_EQ (s.wetR[k], TypeParam (0)) << k;
    }
}

TYPED_TEST (DuckerAudio, AttackAndReleaseAreOnePoleTimeConstants)
{
    // Look-ahead 1: the detector sees the dry input as it arrives. Dry at 0.1
    // from sample 255 (the wet output is already a steady 1 there) until
    // 2255, then silence. Attack 0: 1 ms = 48 samples; release 1: 800 ms.
    Ducker ducker;
    ducker.prepare (48000.0);
    constexpr int start = chainLatencySamples;
    constexpr int stop = start + 2000;
    auto s = TestFixture::make (
        stop + 40000, [] (int k) { return k >= start && k < stop ? 0.1 : 0.0; }, [] (int) { return 1.0; });
    // The 0.1 level keeps 3 x envelope below 1, so the gain stays on the unclamped linear part of
    // gainForEnvelope.
    TestFixture::run (ducker, s, {1.0f, 0.0f, 1.0f, 1.0f, false}, 512);

    // After one time constant the envelope is 0.1 (1 - 1/e): gain 1 - 0.3 (1 - 1/e).
    EXPECT_NEAR (s.wetL[start + 47], 1.0 - 0.3 * (1.0 - std::exp (-1.0)), 1e-5);
    // Two time constants in, the envelope is 0.1 (1 - e^-2), which is the one-pole curve rather
    // than a linear ramp.
    EXPECT_NEAR (s.wetL[start + 95], 1.0 - 0.3 * (1.0 - std::exp (-2.0)), 1e-5);
    // One release time constant after the dry stops: envelope 0.1 / e.
    EXPECT_NEAR (s.wetL[stop + 38399], 1.0 - 0.3 * std::exp (-1.0), 1e-4);
    // The 0.25-scaled right wet carries the same gain as the left, so one envelope drives both
    // channels.
    EXPECT_NEAR (s.wetR[stop + 38399], 0.25 * (1.0 - 0.3 * std::exp (-1.0)), 1e-4);
}

struct ReactionCase
{
    float lookahead;
    int lead; // samples before the dry transient is heard
};

TYPED_TEST (DuckerAudio, LookAheadReactsBeforeTheTransientIsHeard)
{
    // A dry step enters at 400 and is heard one latency later.
    constexpr int heard = 400 + chainLatencySamples;
    // Full look-ahead leads by 255 samples, 0.5 by 128 and 0 by none, so reduction starts at 400,
    // 527 and 655.
    for (const ReactionCase c :
         {ReactionCase{1.0f, chainLatencySamples}, ReactionCase{0.5f, 128}, ReactionCase{0.0f, 0}})
    {
        Ducker ducker;
        ducker.prepare (48000.0);
        auto s = TestFixture::make (
            1200, [] (int k) { return k >= 400 ? 1.0 : 0.0; }, [] (int) { return 1.0; });
        TestFixture::run (ducker, s, {1.0f, 0.0f, 0.5f, c.lookahead, false}, 256);
        ASSERT_EQ (s.dryL[heard - 1], 0.0);
        ASSERT_EQ (s.dryL[heard], 1.0);
        EXPECT_EQ (TestFixture::firstReduced (s), heard - c.lead) << c.lookahead;
    }
}

TYPED_TEST (DuckerAudio, SidechainKeysWhenPresentAndFallsBackToTheDryInput)
{
    const auto stepAt400 = [] (int k) { return k >= 400 ? 1.0 : 0.0; };
    const auto silent = [] (int) { return 0.0; };
    const auto steady = [] (int) { return 1.0; };
    struct Case
    {
        const char* name;
        bool sidechainOn;
        bool hostHasSidechain;
        bool dryStep;
        int expectedFirstReduced;
    };
    // Look-ahead is 0 in every case, so a dry key reduces only once heard at 655, while a live
    // sidechain reduces at 400. Without the host bus, run passes null pointers, and the step in
    // the side buffers is never read.
    for (const Case c :
         {Case{"sidechain leads by 255 whatever the look-ahead", true, true, false, 400},
          Case{"switch off ignores the sidechain", false, true, false, -1},
          Case{"no sidechain bus: dry keys instead", true, false, true, 400 + chainLatencySamples},
          Case{"no sidechain bus, silent dry: nothing", true, false, false, -1}})
    {
        Ducker ducker;
        ducker.prepare (48000.0);
        // Only one source ever carries the step. std::function gives the two lambdas a common type
        // for the conditional.
        auto s = TestFixture::make (1200, c.dryStep ? std::function<double (int)> (stepAt400) : silent,
                                    steady, c.dryStep ? std::function<double (int)> (silent) : stepAt400);
        TestFixture::run (ducker, s, {1.0f, 0.0f, 0.5f, 0.0f, c.sidechainOn}, 300, c.hostHasSidechain);
        EXPECT_EQ (TestFixture::firstReduced (s), c.expectedFirstReduced) << c.name;
    }
}

TYPED_TEST (DuckerAudio, PrepareClearsRingsAndEnvelope)
{
    Ducker ducker;
    ducker.prepare (48000.0);
    auto loud = TestFixture::make (
        1000, [] (int) { return 0.9; }, [] (int) { return 0.9; });
    TestFixture::run (ducker, loud, {1.0f, 0.0f, 0.5f, 0.0f, false}, 512);
    ASSERT_GT (ducker.getEnvelope(), 0.5f);

    // A second prepare must clear both the envelope and the delay rings, so a silent run then
    // yields zeros rather than the stored 0.9 values.
    ducker.prepare (48000.0);
    EXPECT_EQ (ducker.getEnvelope(), 0.0f);
    auto quiet = TestFixture::make (
        chainLatencySamples, [] (int) { return 0.0; }, [] (int) { return 0.0; });
    TestFixture::run (ducker, quiet, {1.0f, 0.0f, 0.5f, 0.0f, false}, 512);
    for (size_t k = 0; k < latency; ++k)
    {
        ASSERT_EQ (quiet.dryL[k], 0.0) << k;
        ASSERT_EQ (quiet.wetL[k], TypeParam (0)) << k;
    }
}
} // namespace
