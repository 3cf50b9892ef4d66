#include "Lv2ReferenceRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// Every reference situation an LV2 host can express, rendered through lilv,
// is the VST3's render of it (left by the hosting tests) sample for sample:
// both hosts seed the plug-in's noise alike, set the same parameter values and
// hand over the same 32-bit input, so nothing may differ.
namespace
{
std::vector<reference::Situation> expressibleSituations()
{
    std::vector<reference::Situation> result;
    for (const auto& situation : reference::situations())
        if (reference::expressibleInLv2 (situation))
            result.push_back (situation);
    return result;
}

class Lv2SameSound : public ::testing::TestWithParam<reference::Situation>
{
};
} // namespace

TEST_P (Lv2SameSound, AsTheVst3)
{
    const auto& situation = GetParam();
    const auto vst3 =
        reference::readRender (reference::renderPath (HALVENOR_REFERENCE_RENDERS, situation.name, "vst3"));
    ASSERT_TRUE (vst3.has_value()) << "no VST3 render of it: the hosting tests' ReferenceRenders make them";

    Lv2World world;
    ASSERT_NE (world.plugin(), nullptr);
    const auto lv2 = renderThroughLv2 (world, situation);
    ASSERT_EQ (lv2.channels[0].size(), vst3->channels[0].size());

    for (size_t c = 0; c < 2; ++c)
    {
        size_t differing = 0, first = 0;
        double largest = 0.0;
        for (size_t i = 0; i < lv2.channels[c].size(); ++i)
        {
            const auto difference = std::abs (lv2.channels[c][i] - vst3->channels[c][i]);
            if (difference != 0.0 || std::isnan (difference))
                first = differing++ == 0 ? i : first;
            largest = std::max (largest, difference);
        }
        EXPECT_EQ (differing, 0u) << "channel " << c << ": first at sample " << first
                                  << ", largest difference " << largest;
    }
}

INSTANTIATE_TEST_SUITE_P (Situations, Lv2SameSound, ::testing::ValuesIn (expressibleSituations()),
                          [] (const auto& situation) { return situation.param.name; });
