#include "state/ReverbMode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Every place that picks a mode from a number goes through reverbModeFrom: a
// parameter value, a choice box's index and a stored number alike. It must
// truncate (2.9 is still "Aurora", as the host's raw value has always been
// read) and never leave the four modes, whatever the number.
TEST (ReverbModeFrom, TruncatesAndHoldsEveryNumberToTheFourModes)
{
    const auto inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double value;
        ReverbMode mode;
    } cases[] = {
        {0.0, ReverbMode::DeepSpace},  {0.999, ReverbMode::DeepSpace}, {1.0, ReverbMode::Nebula},
        {2.9, ReverbMode::Aurora},     {3.0, ReverbMode::Void},        {3.5, ReverbMode::Void},
        {1.0e20, ReverbMode::Void},    {inf, ReverbMode::Void},        {-0.5, ReverbMode::DeepSpace},
        {-1.0, ReverbMode::DeepSpace}, {-inf, ReverbMode::DeepSpace},  {std::nan (""), ReverbMode::DeepSpace},
    };
    for (const auto& c : cases)
        EXPECT_EQ (reverbModeFrom (c.value), c.mode) << c.value;
}
