#pragma once

#include <cmath>
#include <optional>

// The tempo the tempo-synced stages use, in beats per minute. A host that gives
// no tempo, or one that is zero, negative, infinite or NaN (seen from hosts
// while the transport is being set up), counts as 120 bpm, so synced times and
// rates always stay finite.
inline double sanitiseHostTempo (std::optional<double> bpm) noexcept
{
    constexpr double fallbackBpm = 120.0;
    if (!bpm.has_value() || !std::isfinite (*bpm) || *bpm <= 0.0)
        return fallbackBpm;
    return *bpm;
}
