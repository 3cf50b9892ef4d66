/*
 * Checks outputGainFactor's decibel-to-linear conversion. 0 dB must give exactly 1, other levels
 * must lie within a relative 1e-5 of 10^(dB/20), and −100 dB or lower must give exactly 0.
 */
#include "dsp/stages/OutputGain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST (OutputGain, ZeroDecibelsIsExactlyOne)
{
    EXPECT_EQ (outputGainFactor (0.0f), 1.0f);
}

TEST (OutputGain, DecibelsToLinear)
{
    struct Case
    {
        float db;
        double linear;
    };
    for (const Case c : {Case{-6.0f, 0.501187}, Case{12.0f, 3.981072}, Case{-36.0f, 0.0158489},
                         Case{6.0f, 1.995262}, Case{-99.9f, 1.011579e-5}})
        EXPECT_NEAR (outputGainFactor (c.db), c.linear, c.linear * 1e-5) << c.db;
}

TEST (OutputGain, MinusOneHundredOrBelowIsSilence)
{
    EXPECT_EQ (outputGainFactor (-100.0f), 0.0f);
    EXPECT_EQ (outputGainFactor (-150.0f), 0.0f);
}
} // namespace
