#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

// The reverb engine "Reverb Mode" selects, in the order of its choices.
enum class ReverbMode
{
    DeepSpace,
    Nebula,
    Aurora,
    Void
};

inline constexpr std::size_t numReverbModes = 4;

// Position of the mode in the choice list and in every per-mode table.
constexpr std::size_t indexOf (ReverbMode mode) noexcept
{
    return static_cast<std::size_t> (mode);
}

// The mode a number stands for: the parameter's value, a choice box's index
// or a stored number. Truncated toward zero and held to the four modes; a NaN
// is the first mode.
inline ReverbMode reverbModeFrom (double value) noexcept
{
    if (std::isnan (value))
        return ReverbMode::DeepSpace;
    const auto highest = static_cast<double> (numReverbModes - 1);
    return static_cast<ReverbMode> (static_cast<int> (std::clamp (value, 0.0, highest)));
}
