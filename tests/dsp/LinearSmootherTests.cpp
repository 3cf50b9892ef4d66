/*
 * Pins the LinearSmoother ramp. A new target is reached in a fixed number of equal steps from the
 * current value, and the last step snaps onto the target. A target within tolerance of the one
 * already set leaves the ramp alone. skip matches repeated getNextValue, and a reset or a zero
 * length ends ramps at the target.
 */
#include "dsp/stages/LinearSmoother.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

namespace
{
// Returns a smoother with the given ramp length, resting at from with no ramp running.
LinearSmoother rampOver (int steps, float from)
{
    LinearSmoother s;
    s.reset (steps);
    s.setCurrentAndTargetValue (from);
    return s;
}

std::vector<float> next (LinearSmoother& s, int n)
{
    std::vector<float> v;
    for (int i = 0; i < n; ++i)
        v.push_back (s.getNextValue());
    return v;
}

TEST (LinearSmoother, RampsLinearlyAndHoldsTheTarget)
{
    LinearSmoother s = rampOver (4, 0.0f);
    s.setTargetValue (1.0f);
    EXPECT_TRUE (s.isSmoothing());
    EXPECT_EQ (next (s, 6), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f}));
    EXPECT_FALSE (s.isSmoothing());
}

TEST (LinearSmoother, LastStepLandsExactlyOnTheTarget)
{
    // 0.1 / 3 added three times is not 0.1 in float; the last step snaps.
    LinearSmoother s = rampOver (3, 0.0f);
    s.setTargetValue (0.1f);
    const std::vector<float> v = next (s, 3);
    EXPECT_NEAR (v[0], 0.1f / 3.0f, 1e-9f);
    EXPECT_EQ (v[2], 0.1f);
}

TEST (LinearSmoother, UnchangedTargetDoesNotRestartTheRamp)
{
    LinearSmoother s = rampOver (4, 0.0f);
    s.setTargetValue (1.0f);
    next (s, 2);
    s.setTargetValue (1.0f);
    s.setTargetValue (std::nextafter (1.0f, 2.0f)); // within float tolerance of the target
    EXPECT_EQ (next (s, 2), (std::vector<float>{0.75f, 1.0f}));
}

TEST (LinearSmoother, NewTargetRestartsFromTheCurrentValueOverTheFullLength)
{
    LinearSmoother s = rampOver (4, 0.0f);
    s.setTargetValue (1.0f);
    next (s, 2);
    s.setTargetValue (0.0f);
    // After two of four steps the value is 0.5. The ramp back to 0 restarts over all four steps,
    // each of 0.125.
    EXPECT_EQ (next (s, 4), (std::vector<float>{0.375f, 0.25f, 0.125f, 0.0f}));

    // Just outside tolerance counts as new.
    LinearSmoother t = rampOver (4, 0.0f);
    t.setTargetValue (1.0f);
    next (t, 2);
    t.setTargetValue (1.0f + 4.0f * FLT_EPSILON);
    // The new ramp takes four steps from 0.5, so its first step adds a quarter of the remaining
    // distance.
    EXPECT_EQ (t.getNextValue(), 0.5f + (0.5f + 4.0f * FLT_EPSILON) / 4.0f);
}

TEST (LinearSmoother, TargetsWithinTheAbsoluteToleranceOfZeroAreTheSame)
{
    LinearSmoother s = rampOver (4, 0.0f);
    // FLT_MIN / 2 lies inside the absolute tolerance around zero, and 2 x FLT_MIN lies outside it.
    s.setTargetValue (FLT_MIN / 2.0f);
    EXPECT_FALSE (s.isSmoothing());
    s.setTargetValue (2.0f * FLT_MIN);
    EXPECT_TRUE (s.isSmoothing());
}

TEST (LinearSmoother, SkipEqualsRepeatedNextAndFinishesAtTheTarget)
{
    LinearSmoother s = rampOver (4, 0.0f);
    s.setTargetValue (1.0f);
    EXPECT_EQ (s.skip (2), 0.5f);
    EXPECT_TRUE (s.isSmoothing());
    EXPECT_EQ (s.getNextValue(), 0.75f);
    // Skipping past the end stops at the target rather than beyond it.
    EXPECT_EQ (s.skip (5), 1.0f);
    EXPECT_FALSE (s.isSmoothing());
    EXPECT_EQ (s.getCurrentValue(), 1.0f);
}

TEST (LinearSmoother, NoRampLengthJumps)
{
    LinearSmoother s = rampOver (0, 0.2f);
    s.setTargetValue (0.9f);
    EXPECT_FALSE (s.isSmoothing());
    EXPECT_EQ (s.getCurrentValue(), 0.9f);
}

TEST (LinearSmoother, ResetEndsARunningRampAtItsTarget)
{
    LinearSmoother s = rampOver (4, 0.0f);
    s.setTargetValue (1.0f);
    s.getNextValue();
    // reset with a new length abandons the ramp midway and lands on its target of 1.
    s.reset (10);
    EXPECT_FALSE (s.isSmoothing());
    EXPECT_EQ (s.getCurrentValue(), 1.0f);
}
} // namespace
