/*
 * Checks mixDryWet on fixed four-sample stereo buffers, with float and double wet buffers against
 * double dry ones. Mix values 0 and -0.5 must give exactly the dry signal, and 1 and 1.5 exactly
 * the wet. Values in between must follow an equal-power crossfade: dry gain cos(v·pi/2) and wet
 * gain sin(v·pi/2).
 */
#include "dsp/stages/DryWetMix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double pi = 3.141592653589793;

template <typename Sample>
class DryWetMixAudio : public ::testing::Test
{
protected:
    // Dry stays double for both sample types, and 0.123456789 is not exactly a float, so the float
    // tests expect the dry value rounded to float.
    const std::vector<double> dryL{0.3, -0.7, 0.123456789, 0.0};
    const std::vector<double> dryR{-0.1, 0.9, 0.5, 1.0};
    const std::vector<Sample> wetL{Sample (0.8), Sample (0.05), Sample (-0.6), Sample (0.25)};
    const std::vector<Sample> wetR{Sample (-0.4), Sample (0.0), Sample (0.33), Sample (-1.0)};

    void mix (float v, std::vector<Sample>& left, std::vector<Sample>& right) const
    {
        // mixDryWet writes its result into the wet buffers, so each call starts from fresh copies
        // of the wet input.
        left = wetL;
        right = wetR;
        mixDryWet (left.data(), right.data(), dryL.data(), dryR.data(), 4, v);
    }
};

using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (DryWetMixAudio, SampleTypes);

TYPED_TEST (DryWetMixAudio, EndsAndOutOfRangeValues)
{
    std::vector<TypeParam> left, right;
    for (const float v : {0.0f, -0.5f})
    {
        this->mix (v, left, right);
        for (size_t k = 0; k < 4; ++k)
        {
            EXPECT_EQ (left[k], static_cast<TypeParam> (this->dryL[k])) << v;
            EXPECT_EQ (right[k], static_cast<TypeParam> (this->dryR[k])) << v;
        }
    }
    for (const float v : {1.0f, 1.5f})
    {
        this->mix (v, left, right);
        EXPECT_EQ (left, this->wetL) << v;
        EXPECT_EQ (right, this->wetR) << v;
    }
}

TYPED_TEST (DryWetMixAudio, InBetweenFollowsTheEqualPowerLaw)
{
    // Float output carries about seven significant digits, so it needs a far looser bound than
    // double.
    const double tolerance = std::is_same_v<TypeParam, float> ? 1e-7 : 1e-15;
    std::vector<TypeParam> left, right;

    // Halfway both gains are sin(pi/4).
    this->mix (0.5f, left, right);
    const double g = std::sqrt (0.5);
    for (size_t k = 0; k < 4; ++k)
    {
        EXPECT_NEAR (left[k], g * (this->dryL[k] + static_cast<double> (this->wetL[k])), tolerance) << k;
        EXPECT_NEAR (right[k], g * (this->dryR[k] + static_cast<double> (this->wetR[k])), tolerance) << k;
    }

    // At 0.25 the angle is pi/8: dry gain about 0.924, wet gain about 0.383. Only the left channel
    // is checked here.
    this->mix (0.25f, left, right);
    for (size_t k = 0; k < 4; ++k)
        EXPECT_NEAR (left[k],
                     std::cos (pi / 8) * this->dryL[k] +
                         std::sin (pi / 8) * static_cast<double> (this->wetL[k]),
                     tolerance)
            << k;
}
} // namespace
