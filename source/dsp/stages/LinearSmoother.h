#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// A value ramped linearly towards its target over a fixed number of samples,
// in single precision. Setting a target that equals the current one (within
// float tolerance) leaves a running ramp alone; any other target restarts the
// ramp from wherever the value is now, over the full length.
class LinearSmoother
{
public:
    // New ramp length in samples; stops any ramp at its target.
    void reset (int numSteps) noexcept
    {
        stepsToTarget = numSteps;
        setCurrentAndTargetValue (target);
    }

    void setCurrentAndTargetValue (float newValue) noexcept
    {
        target = current = newValue;
        countdown = 0;
    }

    void setTargetValue (float newValue) noexcept
    {
        if (sameTarget (newValue, target))
            return;
        if (stepsToTarget <= 0)
        {
            setCurrentAndTargetValue (newValue);
            return;
        }
        target = newValue;
        countdown = stepsToTarget;
        step = (target - current) / static_cast<float> (countdown);
    }

    // The last step lands on the target itself, free of accumulated rounding.
    float getNextValue() noexcept
    {
        if (!isSmoothing())
            return target;
        --countdown;
        if (isSmoothing())
            current += step;
        else
            current = target;
        return current;
    }

    // Same as numSamples calls of getNextValue.
    float skip (int numSamples) noexcept
    {
        if (numSamples >= countdown)
        {
            setCurrentAndTargetValue (target);
            return target;
        }
        current += step * static_cast<float> (numSamples);
        countdown -= numSamples;
        return current;
    }

    bool isSmoothing() const noexcept { return countdown > 0; }
    float getCurrentValue() const noexcept { return current; }
    float getTargetValue() const noexcept { return target; }

    // Equal within float tolerance: an absolute one for values near zero and a
    // relative one otherwise. Non-finite values must match exactly.
    static bool sameTarget (float a, float b) noexcept
    {
        if (!(std::isfinite (a) && std::isfinite (b)))
            return a == b;
        const float difference = std::abs (a - b);
        return difference <= std::numeric_limits<float>::min() ||
               difference <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
    }

private:
    float current = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    int countdown = 0;
    int stepsToTarget = 0;
};
