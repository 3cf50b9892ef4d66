#pragma once

#include <cmath>
#include <cstdint>

// The near-silence rule one channel at a time, as the reference
// implementations write it: below 1.18e-23 in magnitude the input becomes the
// channel's noise state x 1.18e-17.
inline double substituteNearSilence (double x, uint32_t noiseState) noexcept
{
    if (std::fabs (x) < 1.18e-23)
        return static_cast<double> (noiseState) * 1.18e-17;
    return x;
}
