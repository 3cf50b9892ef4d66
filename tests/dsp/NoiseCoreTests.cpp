/*
 * Tests the stereo noise core by rebuilding its results by hand: the direction lookup from lShape,
 * the event countdown arithmetic, the xorshift-driven random walk, the envelope release, the
 * distance averaging and the noise dry/wet mix. Every test that predicts exact values starts from
 * seededCore, so both generators begin at fixed states. The tests read internal values back
 * through getState after each processBlockRaw call, so they rely on that state being updated
 * sample by sample, in order. The last test checks that after reset a used core behaves exactly
 * like a fresh one seeded with its current noise states.
 */
#include "dsp/aux/NoiseCore.h"
#include "dsp/common/Xorshift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Fixed, distinct seeds for the left and right generators, so the two walks differ and every run
// is reproducible.
constexpr uint32_t kSeedL = 2463534242u;
constexpr uint32_t kSeedR = 123456789u;
// The largest uint32_t value, 2^32 − 1, so state / kMaxState maps a generator state onto [0, 1].
constexpr double kMaxState = 4294967295.0;

// Returns a core whose generators start from kSeedL and kSeedR; the hand-computed expectations
// below all assume this starting point.
NoiseCore seededCore()
{
    NoiseCore core;
    core.seedNoise (kSeedL, kSeedR);
    return core;
}

// A loud, never-silent test signal.
std::vector<double> sine (int n, double amplitude, double cyclesPerSample, double offset = 0.0)
{
    // 6.283185307179586 is 2π, so cyclesPerSample is the frequency as a fraction of the sample
    // rate; for example, 0.013 gives one cycle about every 77 samples.
    std::vector<double> x (static_cast<size_t> (n));
    for (int i = 0; i < n; ++i)
        x[static_cast<size_t> (i)] =
            amplitude * std::sin (6.283185307179586 * cyclesPerSample * i + offset) + 0.01;
    return x;
}

// Event bookkeeping from first principles, in 64-bit arithmetic reduced modulo 2^32.
int expectedCountdown (uint64_t seq, uint64_t k, uint64_t lcDiv)
{
    // Each square is reduced modulo 2^32 before the next modulus, which is how a uint32 product
    // wraps. 64 bits hold the square of any 32-bit seq, so nothing is lost before the reduction.
    const uint64_t wrap = 1ull << 32;
    const uint64_t n = ((seq * seq) % wrap) % 170003u;
    const uint64_t n2 = ((n * n) % wrap) % 17011u;
    // n2 is below 17011, so this square stays below 2^32 and needs no wrap; m is below k.
    const uint64_t m = (n2 * n2) % k;
    // An lcDiv of 1 always gives a countdown of 0.
    return static_cast<int> ((m * m) % lcDiv);
}
} // namespace

// The -1.0 and 5.0 cases show that lShape is clamped: below 0 it acts as 0, and above 1 it acts as
// 1.
TEST (NoiseCore, DirectionTableBoundaries)
{
    struct Case
    {
        double lShape;
        int expected;
    };
    // Mid-bin values so floor(lShape × 38) is unambiguous.
    const Case cases[] = {{-1.0, 3},          {0.0, 3},           {1.5 / 38.0, 3},     {2.5 / 38.0, 5},
                          {10.5 / 38.0, 31},  {11.5 / 38.0, 53},  {19.5 / 38.0, 311},  {20.5 / 38.0, 373},
                          {28.5 / 38.0, 719}, {29.5 / 38.0, 733}, {37.5 / 38.0, 1091}, {1.0, 1151},
                          {5.0, 1151}};
    for (const auto& c : cases)
        EXPECT_EQ (NoiseCore::directionFor (c.lShape), c.expected) << "lShape " << c.lShape;

    // i runs to 39, so the last two points (38.5/38 and 39.5/38) lie above 1 and must hold the top
    // value. The whole sweep must never decrease.
    int previous = 0;
    for (int i = 0; i <= 39; ++i)
    {
        const int value = NoiseCore::directionFor ((i + 0.5) / 38.0);
        EXPECT_GE (value, previous) << "index " << i;
        previous = value;
    }
}

TEST (NoiseCore, EventArithmeticWrapsModulo2To32)
{
    // 100000000² = 10^16 ≡ 1874919424 (mod 2^32); mod 170003 → N = 126340.
    // 126340² = 15961795600 ≡ 2782894864 (mod 2^32); mod 17011 → N2 = 12076.
    EXPECT_EQ (expectedCountdown (100000000u, 311, 12), 4); // m = 12076² mod 311 = 10, 100 mod 12 = 4
    // The core must agree with the 64-bit reference on the hand-traced value.
    EXPECT_EQ (NoiseCore::countdownForEvent (100000000u, 311, 12), 4);

    struct Case
    {
        uint32_t seq;
        int k;
        int lcDiv;
    };
    // The top of the unsigned range, where a signed counter would have overflowed long before.
    const Case cases[] = {{100000000u, 3, 23},  {100000001u, 1151, 23},  {2147483647u, 719, 23},
                          {2147483648u, 53, 7}, {4294967295u, 1151, 23}, {12345u, 5, 1}};
    for (const auto& c : cases)
        EXPECT_EQ (NoiseCore::countdownForEvent (c.seq, c.k, c.lcDiv),
                   expectedCountdown (c.seq, c.k, c.lcDiv))
            << "seq " << c.seq;
}

// For three lShape/lowCut pairs, the test replays the left walk by hand. On every sample up to and
// including the second event, it checks the core's walk, generator state, sequence number and
// countdown.
TEST (NoiseCore, FirstEventsAfterReset)
{
    struct Case
    {
        double lShape, lowCut;
        int k, lcDiv;
    };
    // k is directionFor(lShape), and lcDiv is the divisor the core must derive from lowCut. For
    // example, lShape 0.5 lands in bin 19, which gives 311.
    const Case cases[] = {{0.5, 0.5, 311, 12}, {0.0, 1.0, 3, 23}, {1.0, 0.0, 1151, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.k);
        NoiseCore core = seededCore();
        NoiseCoreParams params;
        params.lShape = c.lShape;
        params.lowCut = c.lowCut;

        const auto k = static_cast<uint64_t> (c.k), lcDiv = static_cast<uint64_t> (c.lcDiv);
        // The first event uses seq 100000000, so its countdown is the number of non-event samples
        // before the next event.
        const int countdown = expectedCountdown (100000000u, k, lcDiv);

        // Left walk by hand: each sample steps by the first of two xorshift steps; the direction
        // alternates, except on an event sample, where it points back towards zero.
        uint32_t noise = kSeedL;
        double walk = 0.0;
        bool dir = false;
        // Events fall on i = 0 and i = countdown + 1, so the loop ends on the second event.
        for (int i = 0; i <= countdown + 1; ++i)
        {
            const uint32_t s1 = xorshift32 (noise);
            // noise ends two steps on, which is the state the core must store.
            noise = xorshift32 (s1);
            const bool event = i == 0 || i == countdown + 1;
            // On an event, dir becomes true exactly when walk is negative, so a positive step
            // pushes back towards zero. At walk 0, dir is false, so the first step is negative.
            dir = event ? walk < 0.0 : !dir;
            walk += dir ? s1 / kMaxState : -(s1 / kMaxState);

            // The hand walk never uses these inputs, so the core's walk must not depend on the
            // signal.
            double l = 0.3, r = -0.2;
            core.processBlockRaw (&l, &r, 1, params);
            // Exact equality holds because the reference performs the same double operations in
            // the same order.
            ASSERT_EQ (core.getState().left.walk, walk) << i;
            ASSERT_EQ (core.getState().left.noise, noise) << i;
            if (i == 0)
            {
                // The first sample is an event with seq 100000000.
                EXPECT_EQ (core.getState().seq, 100000000u);
                EXPECT_EQ (core.getState().countdown, countdown);
                // The right walk also starts at 0, so its first event step is negative, sized by
                // its first xorshift output.
                EXPECT_EQ (core.getState().right.walk, -(xorshift32 (kSeedR) / kMaxState));
            }
            else if (i <= countdown)
            {
                EXPECT_EQ (core.getState().seq, 100000000u);
            }
        }
        // The second event advances seq by exactly one.
        EXPECT_EQ (core.getState().seq, 100000001u);
        EXPECT_EQ (core.getState().countdown, expectedCountdown (100000001u, k, lcDiv));
    }
}

TEST (NoiseCore, FirstSampleFollowsTheFormulas)
{
    NoiseCore core = seededCore();
    const NoiseCoreParams params{}; // HighCut 0.5, Decay 1, Distnc 0, NoiseDryWet 1
    double l = 0.5, r = -0.25;
    core.processBlockRaw (&l, &r, 1, params);

    // u is highCut 0.5 scaled by 3.5, giving 1.75; u2 = 1.75 × 0.005 = 0.00875.
    const double u = 0.5 * 3.5;
    const double u2 = u * 0.005;
    const auto expectedOut = [&] (double in, uint32_t seed)
    {
        // The envelope starts at 0 and moves towards |in| by a random fraction. That fraction is
        // the seed state over kMaxState, taken before the generator steps.
        const double env = 0.0 + (std::fabs (in) - 0.0) * (seed / kMaxState);
        const double v = std::pow (u * env, 5.0);
        const double walk = -(xorshift32 (seed) / kMaxState); // event on sample 1: steps towards zero from 0
        const double smA = walk * std::min (v, 1.0);          // flip is 1 on the first sample
        const double slowA = u2 * smA;
        const double tex = smA - slowA;
        // The noise texture is scaled by (1 − u2) and by the 1 % noise share. The input keeps 99
        // %, which is 1 − NoiseDryWet × 0.01.
        return tex * (1.0 - u2) * 0.01 + in * (1.0 - 0.01);
    };
    EXPECT_NEAR (l, expectedOut (0.5, kSeedL), 1e-15);
    EXPECT_NEAR (r, expectedOut (-0.25, kSeedR), 1e-15);
    EXPECT_NE (l, 0.5 * 0.99); // the noise is really there
}

// Decay 1e-6 gives about 0.001, not 0.1, so the release jumps at decay 0 rather than varying
// smoothly from it.
TEST (NoiseCore, ReleaseRules)
{
    EXPECT_EQ (NoiseCore::releaseFor (0.0), 0.1);
    EXPECT_EQ (NoiseCore::releaseFor (1.0), 0.0);
    EXPECT_NEAR (NoiseCore::releaseFor (0.5), 0.001 * 0.125, 1e-18);
    EXPECT_NEAR (NoiseCore::releaseFor (1e-6), 0.001, 1e-8);

    struct Case
    {
        double decay, release;
    };
    for (const Case c : {Case{0.0, 0.1}, Case{1.0, 0.0}, Case{0.5, NoiseCore::releaseFor (0.5)}})
    {
        SCOPED_TRACE (c.decay);
        NoiseCore core = seededCore();
        NoiseCoreParams params;
        params.decay = c.decay;
        // Loud phase: the envelope climbs towards 0.8.
        for (int i = 0; i < 40; ++i)
        {
            double l = 0.8, r = 0.8;
            core.processBlockRaw (&l, &r, 1, params);
        }
        // Quiet phase: each sample falls by release × r × (env − 0.1), r from the state before the step.
        for (int i = 0; i < 5; ++i)
        {
            const double env = core.getState().left.env;
            const double rnd = core.getState().left.noise / kMaxState;
            ASSERT_GT (env, 0.5);
            double l = 0.1, r = 0.1;
            core.processBlockRaw (&l, &r, 1, params);
            // (env − 0.1) is the gap between the envelope and the quiet input's level. At decay 1
            // the release is 0, so the envelope is frozen.
            EXPECT_EQ (core.getState().left.env, env - c.release * rnd * (env - 0.1));
            if (c.decay == 1.0)
            {
                EXPECT_EQ (core.getState().left.env, env);
            }
        }
    }
}

// Both cores share seeds, so their noise is identical. Distance 1 must turn each output into the
// mean of the last ten plain outputs.
TEST (NoiseCore, DistanceOneIsATenSampleAverageOfTheWholeOutput)
{
    const auto input = sine (300, 0.6, 0.013);
    NoiseCoreParams params;
    params.highCut = 1.0;
    NoiseCore plain = seededCore();
    NoiseCore averaged = seededCore();
    auto l0 = input, r0 = input, l1 = input, r1 = input;
    plain.processBlockRaw (l0.data(), r0.data(), 300, params);
    params.distance = 1.0;
    averaged.processBlockRaw (l1.data(), r1.data(), 300, params);

    for (size_t i = 0; i < input.size(); ++i)
    {
        double sumL = 0.0, sumR = 0.0;
        // The first nine samples sum fewer taps but are still scaled by 0.1, so the missing
        // history counts as zero.
        for (size_t j = 0; j < 10 && j <= i; ++j)
            sumL += l0[i - j], sumR += r0[i - j];
        EXPECT_NEAR (l1[i], 0.1 * sumL, 1e-12) << i;
        EXPECT_NEAR (r1[i], 0.1 * sumR, 1e-12) << i;
    }
}

TEST (NoiseCore, FractionalDistanceWeightsTheOldestTap)
{
    // Distnc 0.5: c = 5.5, five taps of 1/5.5 and a sixth of 0.5/5.5. No noise mixed in.
    NoiseCore core = seededCore();
    NoiseCoreParams params;
    params.distance = 0.5;
    // NoiseDryWet 0 leaves only the averaged input, so the expected values are pure arithmetic.
    params.dryWet = 0.0;
    std::vector<double> l (12), r (12);
    for (size_t i = 0; i < l.size(); ++i)
        l[i] = r[i] = static_cast<double> (i + 1);
    core.processBlockRaw (l.data(), r.data(), 12, params);
    // The first sample has only the current tap: 1 × 1/5.5.
    EXPECT_NEAR (l[0], 1.0 / 5.5, 1e-14);
    // Taps 10 to 6 carry full weight and tap 5 carries half weight.
    EXPECT_NEAR (l[9], (10 + 9 + 8 + 7 + 6 + 0.5 * 5) / 5.5, 1e-12);
    EXPECT_NEAR (r[11], (12 + 11 + 10 + 9 + 8 + 0.5 * 7) / 5.5, 1e-12);
}

TEST (NoiseCore, NoiseShareFollowsDryWet)
{
    const auto input = sine (2000, 0.9, 0.007);
    struct Case
    {
        double highCut, dryWet;
        bool expectNoise;
    };
    // HighCut 0 gives zero amplitude: the mix is exactly 99 % input. NoiseDryWet 0: exactly the input.
    for (const Case c : {Case{1.0, 1.0, true}, Case{0.0, 1.0, false}, Case{1.0, 0.0, false}})
    {
        SCOPED_TRACE (::testing::Message() << "HighCut " << c.highCut << " NoiseDryWet " << c.dryWet);
        NoiseCore core = seededCore();
        NoiseCoreParams params;
        params.highCut = c.highCut;
        params.dryWet = c.dryWet;
        auto l = input, r = input;
        core.processBlockRaw (l.data(), r.data(), 2000, params);
        // For example, NoiseDryWet 1 gives 1 − 0.01 = 0.99.
        const double inputShare = 1.0 - c.dryWet * 0.01;
        double maxResidual = 0.0;
        for (size_t i = 0; i < input.size(); ++i)
            maxResidual = std::max ({maxResidual, std::fabs (l[i] - input[i] * inputShare),
                                     std::fabs (r[i] - input[i] * inputShare)});
        if (c.expectNoise)
        {
            EXPECT_GT (maxResidual, 1e-4);
            EXPECT_LT (maxResidual, 0.2); // 1 % of walks that the events keep within a few units
        }
        else
        {
            // Exactly zero, not merely small: the noise term must contribute nothing at all in
            // these two settings.
            EXPECT_EQ (maxResidual, 0.0);
        }
    }
}

TEST (NoiseCore, SilentInputStaysNearSilent)
{
    NoiseCore core = seededCore();
    NoiseCoreParams params;
    params.highCut = 1.0;
    std::vector<double> l (4000, 0.0), r (4000, 0.0);
    core.processBlockRaw (l.data(), r.data(), 4000, params);
    for (size_t i = 0; i < l.size(); ++i)
    {
        // The bound is a tolerance rather than exact zero, so a residue up to 5.1e-8 on either
        // channel passes.
        ASSERT_LT (std::fabs (l[i]), 5.1e-8) << i;
        ASSERT_LT (std::fabs (r[i]), 5.1e-8) << i;
    }
}

TEST (NoiseCore, ResetKeepsOnlyTheNoiseStates)
{
    const auto input = sine (500, 0.7, 0.011);
    NoiseCoreParams params;
    params.highCut = 0.9;
    params.distance = 0.3;
    NoiseCore used = seededCore();
    auto l = input, r = input;
    used.processBlockRaw (l.data(), r.data(), 500, params);
    used.reset();
    // 99999999 is one below the first event's seq, so the first sample after reset is again the
    // event with seq 100000000.
    EXPECT_EQ (used.getState().seq, 99999999u);
    EXPECT_EQ (used.getState().left.env, 0.0);

    // A fresh core seeded with the used core's generator states must produce identical output, so
    // no other state may survive reset.
    NoiseCore fresh;
    fresh.seedNoise (used.getState().left.noise, used.getState().right.noise);
    auto l1 = input, r1 = input, l2 = input, r2 = input;
    used.processBlockRaw (l1.data(), r1.data(), 500, params);
    fresh.processBlockRaw (l2.data(), r2.data(), 500, params);
    EXPECT_EQ (l1, l2);
    EXPECT_EQ (r1, r2);
}
