#pragma once

#include <cmath>

// A choice parameter's raw value as a table index: rounded to the nearest
// integer (halves away from zero) and clamped to 0..lastIndex. NaN gives 0.
inline int choiceIndex (float raw, int lastIndex) noexcept
{
    if (!(raw > 0.0f))
        return 0;
    if (raw >= static_cast<float> (lastIndex))
        return lastIndex;
    return static_cast<int> (std::round (raw));
}
