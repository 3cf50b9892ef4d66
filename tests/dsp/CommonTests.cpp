#include "dsp/common/NearSilence.h"
#include "dsp/common/NoiseSeed.h"
#include "dsp/common/Xorshift.h"

#include <gtest/gtest.h>

TEST (Xorshift, FollowsTheThreeShiftStep)
{
    // 1 -> 1 ^ (1 << 13) = 8193; 8193 ^ (8193 >> 17) = 8193; 8193 ^ (8193 << 5) = 270369.
    EXPECT_EQ (xorshift32 (1u), 270369u);
    EXPECT_NE (xorshift32 (0xffffffffu), 0u);
}

TEST (NearSilence, ReplacesOnlyTinyMagnitudes)
{
    EXPECT_EQ (substituteNearSilence (0.0, 100u), 100.0 * 1.18e-17);
    EXPECT_EQ (substituteNearSilence (-1.0e-24, 7u), 7.0 * 1.18e-17);
    EXPECT_EQ (substituteNearSilence (1.2e-23, 7u), 1.2e-23);
    EXPECT_EQ (substituteNearSilence (-0.5, 7u), -0.5);
}

TEST (NoiseSeed, IsNeverBelowTheFloor)
{
    for (int i = 0; i < 1000; ++i)
        EXPECT_GE (drawNoiseSeed(), 16386u);
}
