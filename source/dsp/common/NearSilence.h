#pragma once

#include <cmath>
#include <cstdint>

// Recursive filters must never decay into subnormal numbers: an input whose
// magnitude is below 1.18e-23 is replaced by a tiny value drawn from the
// channel's noise state (at most about 5.07e-8).
inline double substituteNearSilence (double x, uint32_t noiseState) noexcept
{
    if (std::fabs (x) < 1.18e-23)
        return static_cast<double> (noiseState) * 1.18e-17;
    return x;
}
