#pragma once

#include "dsp/common/LaneSelect.h"

#include <cmath>

// Recursive filters must never decay into subnormal numbers: an input whose
// magnitude is below 1.18e-23 is replaced by a tiny value drawn from the
// channel's noise state (at most about 5.07e-8).
constexpr double kNearSilence = 1.18e-23;
constexpr double kNoiseStateToSubstitute = 1.18e-17;

// The noise state as a double (exact for any 32-bit state): the callers
// have it converted at hand for their noise anyway.
inline double substituteNearSilence (double x, double noiseState) noexcept
{
    if (std::fabs (x) < kNearSilence)
        return noiseState * kNoiseStateToSubstitute;
    return x;
}

namespace lanes
{
// The same for two channels side by side. Without a branch, a silent input
// costs what a loud one does.
inline Pair substituteNearSilence (Pair x, Pair exactNoiseStates) noexcept
{
    return select (abs (x) < both (kNearSilence), exactNoiseStates * both (kNoiseStateToSubstitute), x);
}
} // namespace lanes
