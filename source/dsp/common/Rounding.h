#pragma once

#include <cmath>

// Rounds to the nearest integer with halves away from zero (std::round's rule),
// returned as an int. Callers clamp first where the product could leave the
// int range.
inline int roundHalfAwayToInt (double x) noexcept
{
    return static_cast<int> (std::round (x));
}
