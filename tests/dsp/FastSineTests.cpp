/*
 * Compares the fastsine routines with std::sin and std::cos. Seeded random sweeps over widening
 * ranges cover the scalar, sine-cosine and two-lane forms. Fixed angles then cover every quadrant
 * and sign, a value beyond the reduction, and NaN.
 */
#include "dsp/common/FastSine.h"
#include "dsp/common/Lanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

// The inline sines against the C library's over the ranges the audio path
// feeds them: within a few units in the last place (2.3e-16 absolute for
// results of magnitude up to 1).
TEST (FastSine, MatchesTheLibraryToTheLastPlaces)
{
    // A fixed seed makes every run draw the same 200000 pairs per range.
    std::mt19937_64 generator (7);
    // The widest range, 7.9e5, stays below the 8e5 bound under which the second test also checks
    // the lane form.
    for (const double range : {0.7, 1.0, 6.3, 100.0, 1e4, 7.9e5})
    {
        std::uniform_real_distribution<double> uniform (-range, range);
        double worst = 0.0;
        for (int i = 0; i < 200000; ++i)
        {
            const double x = uniform (generator), y = uniform (generator);
            double s = 0.0, c = 0.0;
            fastsine::sinCos (x, s, c);
            const lanes::Pair both = fastsine::sinLanes (lanes::Pair{x, y});
            worst = std::max ({worst, std::fabs (fastsine::sin (x) - std::sin (x)),
                               std::fabs (s - std::sin (x)), std::fabs (c - std::cos (x)),
                               std::fabs (both[0] - std::sin (x)), std::fabs (both[1] - std::sin (y))});
            // sinSmallLanes is compared only for ranges up to 1.
            if (range <= 1.0)
            {
                const lanes::Pair small = fastsine::sinSmallLanes (lanes::Pair{x, y});
                worst = std::max (
                    {worst, std::fabs (small[0] - std::sin (x)), std::fabs (small[1] - std::sin (y))});
            }
        }
        EXPECT_LE (worst, 2.3e-16) << "range " << range;
    }
}

TEST (FastSine, QuadrantsSignsAndLibraryFallback)
{
    struct Case
    {
        double x, sine;
    };
    const double pi = 3.141592653589793;
    const Case cases[] = {{0.0, 0.0},
                          {pi / 6, 0.5},
                          {pi / 2, 1.0},
                          {5 * pi / 6, 0.5},
                          {-pi / 2, -1.0},
                          {7 * pi / 6, -0.5},
                          {3 * pi / 2, -1.0},
                          {-7 * pi / 6, 0.5},
                          {1e6 + 0.25, std::sin (1e6 + 0.25)}}; // beyond the reduction: the library
    for (const auto& c : cases)
    {
        EXPECT_NEAR (fastsine::sin (c.x), c.sine, 1e-15) << c.x;
        // Beyond 8e5 only the scalar form is compared. Lane 1 gets the negated angle, so the check
        // also covers odd symmetry.
        if (std::fabs (c.x) < 8e5)
        {
            EXPECT_NEAR (fastsine::sinLanes (lanes::Pair{c.x, -c.x})[1], -c.sine, 1e-15) << c.x;
        }
    }
    // NaN passes through the scalar form, and withinLaneRange rejects any pair that holds a NaN.
    EXPECT_TRUE (std::isnan (fastsine::sin (NAN)));
    EXPECT_FALSE (fastsine::withinLaneRange (lanes::Pair{0.0, NAN}));
}
