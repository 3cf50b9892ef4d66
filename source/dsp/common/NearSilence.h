#pragma once

#include "dsp/common/LaneSelect.h"

// Recursive filters must never decay into subnormal numbers: an input whose
// magnitude is below 1.18e-23 is replaced by a tiny value drawn from the
// channel's noise state (at most about 5.07e-8).
constexpr double kNearSilence = 1.18e-23;
constexpr double kNoiseStateToSubstitute = 1.18e-17;

namespace lanes
{
// For two channels side by side, each lane with its channel's noise state as
// a double (exact for any 32-bit state). Without a branch, a silent input
// costs what a loud one does.
inline Pair substituteNearSilence (Pair x, Pair exactNoiseStates) noexcept
{
    return select (abs (x) < both (kNearSilence), exactNoiseStates * both (kNoiseStateToSubstitute), x);
}
} // namespace lanes
