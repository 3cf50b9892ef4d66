#include "dsp/aux/TextureCore.h"
#include "dsp/common/Xorshift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr uint32_t kSeedL = 2463534242u;
constexpr uint32_t kSeedR = 123456789u;
constexpr double kMaxState = 4294967295.0;

TextureCore seededCore (double sampleRate = 44100.0)
{
    TextureCore core;
    core.seedNoise (kSeedL, kSeedR);
    core.prepare (sampleRate);
    return core;
}

TextureParams uniform (double bright, double punchy, double dryWet)
{
    return {bright, punchy, dryWet, bright, punchy, dryWet};
}

// 24-bit sample values: sums and differences of two of them are exact in double precision.
std::vector<double> quantisedNoise (size_t n, unsigned seed, double zeroEvery)
{
    std::mt19937 gen (seed);
    std::uniform_int_distribution<int> dist (-(1 << 23), (1 << 23) - 1);
    std::vector<double> x (n);
    for (size_t i = 0; i < n; ++i)
        x[i] = (zeroEvery > 0 && i % static_cast<size_t> (zeroEvery) == 3) ? 0.0 : dist (gen) / 8388608.0;
    return x;
}
} // namespace

TEST (TextureCore, ShapeBlendsTowardsSineOrArcsine)
{
    struct Case
    {
        double x, p, expected;
    };
    const Case cases[] = {
        {0.3, 0.25, 0.5 * 0.3 + 0.5 * std::sin (0.3)}, // Punchy 0.5
        {-0.7, 0.25, 0.5 * -0.7 + 0.5 * std::sin (-0.7)},
        {-3.0, 0.25, 0.5 * -1.0 + 0.5 * std::sin (-1.0)}, // limited to −1 first
        {0.0, 0.25, 0.0},
        {0.6, 1.0, std::asin (0.6)}, // Punchy 1
        {2.0, 1.0, std::asin (1.0)},
        {0.6, 0.0, std::sin (0.6)},
        {0.6, 0.4999, 0.6}, // the thresholds themselves leave x as limited
        {0.6, 0.5, 0.6},
        {0.6, 0.5001, 0.6},
        {1.5, 0.5, 1.0},
        {0.6, 0.49, 0.98 * 0.6 + 0.02 * std::sin (0.6)},
        {0.6, 0.81, std::asin (0.6) * 0.62 + 0.38 * 0.6},
    };
    for (const auto& c : cases)
        EXPECT_NEAR (TextureCore::shape (c.x, c.p), c.expected, 1e-15) << "x " << c.x << " p " << c.p;
}

TEST (TextureCore, TransparentAtMixZero)
{
    const auto inL = quantisedNoise (6000, 1u, 97);
    const auto inR = quantisedNoise (6000, 2u, 89);
    for (const double sampleRate : {44100.0, 96000.0})
        for (const double punchy : {0.0, 0.5, 1.0})
        {
            SCOPED_TRACE (::testing::Message() << sampleRate << " Hz, Punchy " << punchy);
            TextureCore core = seededCore (sampleRate);
            auto l = inL, r = inR;
            core.processBlockRaw (l.data(), r.data(), static_cast<int> (l.size()),
                                  uniform (0.5, punchy, 0.0));
            for (size_t i = 0; i < l.size(); ++i)
            {
                if (inL[i] != 0.0 && inR[i] != 0.0)
                {
                    ASSERT_EQ (l[i], inL[i]) << i;
                    ASSERT_EQ (r[i], inR[i]) << i;
                }
                else
                {
                    // A silent channel comes back as (at most) the tiny substituted value.
                    ASSERT_NEAR (l[i], inL[i], 5.1e-8) << i;
                    ASSERT_NEAR (r[i], inR[i], 5.1e-8) << i;
                }
            }
        }
}

TEST (TextureCore, FirstSampleAtFullMixFollowsTheFormulas)
{
    // Bright 1 at 44.1 kHz: brightM = 4.71, so these slews saturate s at 1 and out = w.
    struct Case
    {
        double punchy;
        double shapedMid, shapedSide;
    };
    const Case cases[] = {{1.0, std::asin (0.8), std::asin (0.4)},
                          {0.5, 0.5 * 0.8 + 0.5 * std::sin (0.8), 0.5 * 0.4 + 0.5 * std::sin (0.4)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.punchy);
        TextureCore core = seededCore();
        double l = 0.6, r = 0.2; // mid 0.8, side 0.4
        core.processBlockRaw (&l, &r, 1, uniform (1.0, c.punchy, 1.0));

        const double p = c.punchy * c.punchy;
        // Both signals start at or above 0, so each walk takes its first step up by its noise state.
        const double wMid = std::sin ((0.2 - 0.125 * p) * (kSeedL / kMaxState) * c.shapedMid);
        const double wSide = std::sin ((0.2 - 0.125 * p) * (kSeedR / kMaxState) * c.shapedSide);
        EXPECT_NEAR (l, (wMid + wSide) * 0.5, 1e-15);
        EXPECT_NEAR (r, (wMid - wSide) * 0.5, 1e-15);
    }
}

TEST (TextureCore, SmoothingFollowsTheSlew)
{
    // Mono input keeps side at 0, so left = right = mid output / 2. Sample 1 either saturates (s > 1:
    // out = w) or, with e > 1, passes w unscaled into out = w × s. Sample 2 has a slew of
    // brightM × |x − 0.82875 x| small enough for e ≤ 1, which scales w by e and holds the previous
    // smoothing state by 1 − e. The first two cases give brightM close to 0.71, the last 2.6 (e ≈ 0.7).
    struct Case
    {
        double sampleRate, brightness;
        bool saturatedFirst;
    };
    for (const Case c : {Case{44100.0, 0.0, false}, Case{88200.0, std::sqrt (0.1775), false},
                         Case{44100.0, std::sqrt (0.4725), true}})
    {
        SCOPED_TRACE (::testing::Message() << c.sampleRate << " Hz, Brightness " << c.brightness);
        TextureCore core = seededCore (c.sampleRate);
        double l[2] = {0.4, 0.4}, r[2] = {0.4, 0.4};
        core.processBlockRaw (l, r, 2, uniform (c.brightness, 0.5, 1.0));

        const double p = 0.25;
        const double bright = (c.brightness * c.brightness * 4.0 + 0.71) / (c.sampleRate / 44100.0);
        const double x = 0.5 * 0.8 + 0.5 * std::sin (0.8);
        const double n0 = kSeedL / kMaxState;
        const double n1 = xorshift32 (kSeedL) / kMaxState;

        const double s1 = bright * x;
        const double w1 = std::sin ((0.2 - 0.125 * p) * n0 * x);
        ASSERT_EQ (s1 > 1.0, c.saturatedFirst);
        ASSERT_GT (2.472 * s1 * s1 * 2.472, 1.0);
        const double out1 = c.saturatedFirst ? w1 : w1 * s1;
        EXPECT_NEAR (l[0], out1 * 0.5, 1e-15);
        EXPECT_EQ (l[0], r[0]);

        const double s2 = bright * std::fabs (x - (0.86 - 0.125 * p) * x);
        const double e2 = 2.472 * s2 * s2 * 2.472;
        ASSERT_LE (e2, 1.0);
        const double w2 = std::sin ((0.2 - 0.125 * p) * (n0 - n1) * x) * e2; // second step alternates down
        const double smooth2 = (1.0 - e2) * w1 + w2;
        const double out2 = smooth2 * s2 + (1.0 - s2) * out1;
        EXPECT_NEAR (l[1], out2 * 0.5, 1e-15);
        EXPECT_EQ (l[1], r[1]);
    }
}

TEST (TextureCore, WalkTurnsTowardsZeroOnFallingCrossings)
{
    // Noise steps n0 > n1: after +, + the walk is n0 − n1 > 0. The falling crossing then steps down
    // (towards zero) although the plain alternation would step up; the next negative sample alternates.
    const double n0 = kSeedL / kMaxState;
    const double n1 = xorshift32 (kSeedL) / kMaxState;
    const double n2 = xorshift32 (xorshift32 (kSeedL)) / kMaxState;
    const double n3 = xorshift32 (xorshift32 (xorshift32 (kSeedL))) / kMaxState;
    ASSERT_GT (n0, n1);

    TextureCore core = seededCore();
    const double mono[] = {0.3, 0.2, -0.1, -0.4};
    const double expectedWalk[] = {n0, n0 - n1, n0 - n1 - n2, n0 - n1 - n2 + n3};
    for (int i = 0; i < 4; ++i)
    {
        double l = mono[i], r = mono[i];
        core.processBlockRaw (&l, &r, 1, uniform (0.5, 0.5, 0.0));
        EXPECT_EQ (core.getMid().walk, expectedWalk[i]) << i;
    }
    EXPECT_FALSE (core.getMid().wasPositive);
}

TEST (TextureCore, MonoInputKeepsSideSilent)
{
    auto l = quantisedNoise (5000, 7u, 0);
    auto r = l;
    TextureCore core = seededCore();
    core.processBlockRaw (l.data(), r.data(), 5000, uniform (0.5, 0.5, 1.0));
    for (size_t i = 0; i < l.size(); ++i)
        ASSERT_EQ (l[i], r[i]) << i;
    EXPECT_EQ (core.getSide().out, 0.0);
    EXPECT_EQ (core.getSide().smooth, 0.0);
    EXPECT_TRUE (core.getSide().wasPositive);
    EXPECT_NE (core.getMid().out, 0.0);
}

TEST (TextureCore, PrepareResetsTheChannels)
{
    auto l = quantisedNoise (300, 3u, 0), r = quantisedNoise (300, 4u, 0);
    TextureCore core = seededCore();
    core.processBlockRaw (l.data(), r.data(), 300, uniform (0.5, 0.5, 1.0));
    ASSERT_NE (core.getMid().walk, 0.0);
    core.prepare (48000.0);
    for (const auto& ch : {core.getMid(), core.getSide()})
    {
        EXPECT_EQ (ch.walk, 0.0);
        EXPECT_TRUE (ch.flip);
        EXPECT_FALSE (ch.wasPositive);
        EXPECT_EQ (ch.last, 0.0);
        EXPECT_EQ (ch.smooth, 0.0);
        EXPECT_EQ (ch.out, 0.0);
    }
}
