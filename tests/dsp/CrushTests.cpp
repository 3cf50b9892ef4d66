/*
 * Checks how Crush turns an amount into bit depth, quantisation step, hold length and dry/wet mix,
 * then runs float and double samples through it. The cases cover amounts at or below zero and NaN
 * leaving audio untouched, rounding halves away from zero, the half-amount blend, a hold that
 * carries across blocks, and reset taking a new value at once.
 */
#include "dsp/stages/Crush.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Expected settings for one amount; mix is double so it can be compared exactly with the float
// amount widened.
struct SettingsCase
{
    float amount;
    int bits;
    int holdLength;
    double mix;
};

// Lets gtest name each parameterised case by its amount instead of dumping raw bytes.
void PrintTo (const SettingsCase& c, std::ostream* os)
{
    *os << "crush " << c.amount;
}

class CrushSettings : public ::testing::TestWithParam<SettingsCase>
{
};

TEST_P (CrushSettings, FollowTheAmount)
{
    const SettingsCase& c = GetParam();
    const Crush::Settings s = Crush::settingsFor (c.amount);
    EXPECT_EQ (s.bits, c.bits);
    // Levels are 2^(bits - 1) and the step is their inverse: 6 bits gives 32 levels and a step of
    // 1/32.
    EXPECT_EQ (s.levels, std::pow (2.0, c.bits - 1));
    EXPECT_EQ (s.step, 1.0 / std::pow (2.0, c.bits - 1));
    EXPECT_EQ (s.holdLength, c.holdLength);
    EXPECT_EQ (s.mix, c.mix);
}

// bits = 24 - round(18c) within 2..24, hold = round(15c) + 1; above 1 the c = 1 setting.
INSTANTIATE_TEST_SUITE_P (Amounts, CrushSettings,
                          ::testing::Values (SettingsCase{0.01f, 24, 1, static_cast<double> (0.01f)},
                                             SettingsCase{0.125f, 22, 3, 0.125}, // 2.25 -> 2, 1.875 -> 2
                                             SettingsCase{0.25f, 19, 5, 0.25},   // 4.5 -> 5 (away from zero)
                                             SettingsCase{0.5f, 15, 9, 0.5},     // 7.5 -> 8 (away from zero)
                                             SettingsCase{0.75f, 10, 12, 0.75},  // 13.5 -> 14, 11.25 -> 11
                                             SettingsCase{1.0f, 6, 16, 1.0}, SettingsCase{2.0f, 6, 16, 1.0}));

template <typename Sample>
class CrushAudio : public ::testing::Test
{
protected:
    // One fresh stereo sample through a freshly reset stage.
    static Sample crushOne (Sample x, float amount)
    {
        // A fresh stage on every call, so no value held from an earlier sample leaks into the
        // result.
        Crush crush;
        Sample left = x, right = x;
        crush.process (&left, &right, 1, amount);
        // Both channels get the same input, so they must come out identical.
        EXPECT_EQ (left, right);
        return left;
    }
};

using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (CrushAudio, SampleTypes);

TYPED_TEST (CrushAudio, ZeroOrNegativeAmountLeavesTheSignalExactly)
{
    // A NaN amount must act like zero, not spread NaN into the audio.
    for (const float amount : {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN()})
    {
        Crush crush;
        std::vector<TypeParam> left{TypeParam (0.123), TypeParam (-0.9), TypeParam (1.7)};
        std::vector<TypeParam> right{TypeParam (-0.3), TypeParam (0.01), TypeParam (0)};
        const auto inL = left, inR = right;
        crush.process (left.data(), right.data(), 3, amount);
        EXPECT_EQ (left, inL);
        EXPECT_EQ (right, inR);
    }
}

TYPED_TEST (CrushAudio, FullAmountQuantisesToThirtyTwoLevelsHalvesAwayFromZero)
{
    struct Case
    {
        double in;
        double out;
    };
    // At full amount there are 32 levels. An input of 2.0 gives 64/32 = 2.0 again, so the stage
    // does not clip, and -0.01 gives -0.32, which rounds to zero.
    for (const Case c : {Case{0.51, 0.5},             // round(16.32) / 32
                         Case{-0.515625, -17.0 / 32}, // -16.5 -> -17
                         Case{0.515625, 17.0 / 32},   // 16.5 -> 17
                         Case{0.5, 0.5}, Case{-0.01, 0.0}, Case{2.0, 2.0}})
        EXPECT_EQ (TestFixture::crushOne (static_cast<TypeParam> (c.in), 1.0f),
                   static_cast<TypeParam> (c.out))
            << c.in;
}

TYPED_TEST (CrushAudio, HalfAmountBlendsFifteenBitsHeldForNineSamples)
{
    Crush crush;
    std::vector<TypeParam> left (20), right (20);
    for (size_t k = 0; k < 20; ++k)
    {
        left[k] = static_cast<TypeParam> (0.3 + 0.01 * static_cast<double> (k));
        right[k] = static_cast<TypeParam> (-left[k]);
    }
    const auto inL = left, inR = right;
    // Amount 0.5 means 15 bits, a hold of 9 samples and a mix of 0.5.
    crush.process (left.data(), right.data(), 20, 0.5f);

    // Q = 16384; each held value is taken at k = 0, 9, 18.
    for (size_t k = 0; k < 20; ++k)
    {
        // The start of k's hold window, for example k = 13 gives 9.
        const size_t heldAt = k / 9 * 9;
        const double heldL = std::round (16384.0 * static_cast<double> (inL[heldAt])) / 16384.0;
        const double heldR = std::round (16384.0 * static_cast<double> (inR[heldAt])) / 16384.0;
        EXPECT_EQ (left[k], static_cast<TypeParam> (0.5 * heldL + 0.5 * static_cast<double> (inL[k]))) << k;
        EXPECT_EQ (right[k], static_cast<TypeParam> (0.5 * heldR + 0.5 * static_cast<double> (inR[k]))) << k;
    }
    // 0.3 x 16384 = 4915.2 -> 4915: a value pinned by hand.
    EXPECT_NEAR (static_cast<double> (left[0]), 0.5 * 4915.0 / 16384.0 + 0.15, 1e-7);
}

TYPED_TEST (CrushAudio, SmallAmountIsNearlyTransparentEvenForLargeSamples)
{
    // 2^23 levels: Q x 1000 is far beyond the int range.
    for (const double x : {0.1234567, -0.75, 1000.0, -2.5e6})
    {
        const TypeParam in = static_cast<TypeParam> (x);
        const double out = static_cast<double> (TestFixture::crushOne (in, 0.01f));
        // A float output near 2.5e6 can be off by the float spacing there, so the float tolerance
        // grows with magnitude while double keeps a fixed 1e-9.
        const double tolerance = std::is_same_v<TypeParam, float> ? 1e-7 * std::abs (x) + 1e-9 : 1e-9;
        EXPECT_NEAR (out, static_cast<double> (in), tolerance) << x;
    }
}

TYPED_TEST (CrushAudio, HoldSpansTheBlockBoundary)
{
    Crush crush;
    std::vector<TypeParam> left (40), right (40);
    for (size_t k = 0; k < 40; ++k)
        left[k] = right[k] = static_cast<TypeParam> (0.02 * static_cast<double> (k));
    const auto in = left;

    // The 10/30 split puts the block boundary inside the first 16-sample hold, which must carry on
    // into the second block.
    crush.process (left.data(), right.data(), 10, 1.0f);
    crush.process (left.data() + 10, right.data() + 10, 30, 1.0f);

    // Sixteen-sample holds starting at 0, 16 and 32, whatever the block split.
    for (size_t k = 0; k < 40; ++k)
    {
        const size_t heldAt = k / 16 * 16;
        const auto want =
            static_cast<TypeParam> (std::round (32.0 * static_cast<double> (in[heldAt])) / 32.0);
        EXPECT_EQ (left[k], want) << k;
        EXPECT_EQ (right[k], want) << k;
    }
}

TYPED_TEST (CrushAudio, ResetTakesAFreshValueAtOnce)
{
    Crush crush;
    std::vector<TypeParam> left (5, TypeParam (0.2)), right (5, TypeParam (0.2));
    crush.process (left.data(), right.data(), 5, 1.0f); // holds round(6.4)/32 for 16 samples
    // 0.2 x 32 = 6.4, which rounds to 6, and 6/32 = 0.1875.
    ASSERT_EQ (left[4], TypeParam (0.1875));

    // Without reset the 0.1875 held from sample 0 would last through sample 15, so the next output
    // would repeat it.
    crush.reset();
    TypeParam l = TypeParam (0.8), r = TypeParam (-0.8);
    crush.process (&l, &r, 1, 1.0f);
    EXPECT_EQ (l, TypeParam (0.8125)); // round(25.6) / 32
    EXPECT_EQ (r, TypeParam (-0.8125));
}
} // namespace
