#include "dsp/common/ChangeCache.h"
#include "dsp/common/NearSilence.h"
#include "dsp/common/NoiseSeed.h"
#include "dsp/common/Xorshift.h"
#include "dsp/literal/NearSilenceLiteral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

TEST (Xorshift, FollowsTheThreeShiftStep)
{
    // 1 -> 1 ^ (1 << 13) = 8193; 8193 ^ (8193 >> 17) = 8193; 8193 ^ (8193 << 5) = 270369.
    EXPECT_EQ (xorshift32 (1u), 270369u);
    EXPECT_NE (xorshift32 (0xffffffffu), 0u);
}

// Below 1.18e-23 in magnitude an input is replaced by its channel's noise
// state x 1.18e-17; everything else, NaN and infinity included, passes as it
// is. Each lane decides alone, to the bit, also at the threshold.
TEST (NearSilence, ReplacesOnlyTinyMagnitudesLaneByLane)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double threshold = 1.18e-23;
    const double inputs[] = {0.0,       -0.0,       1.0e-30, -1.0e-24, std::nextafter (threshold, 0.0),
                             threshold, -threshold, 1.2e-23, 0.25,     -1.0,
                             nan,       inf,        -inf,    4.9e-324};
    const uint32_t states[] = {0u, 1u, 7u, 0x80000000u, 0xffffffffu};
    const auto bitsOf = [] (double value)
    {
        uint64_t bits = 0;
        std::memcpy (&bits, &value, sizeof bits);
        return bits;
    };
    for (const double x : inputs)
        for (const uint32_t a : states)
        {
            const uint32_t b = a ^ 0x5a5a5a5au;
            const lanes::Pair got =
                lanes::substituteNearSilence (lanes::Pair{x, -x}, lanes::exactStates (a, b));
            const double wantLeft = substituteNearSilence (x, a), wantRight = substituteNearSilence (-x, b);
            EXPECT_EQ (bitsOf (got[0]), bitsOf (wantLeft)) << x << " " << a;
            EXPECT_EQ (bitsOf (got[1]), bitsOf (wantRight)) << -x << " " << b;
        }
    // Spot values, written out.
    const lanes::Pair spot =
        lanes::substituteNearSilence (lanes::Pair{0.0, -0.5}, lanes::exactStates (100u, 7u));
    EXPECT_EQ (spot[0], 100.0 * 1.18e-17);
    EXPECT_EQ (spot[1], -0.5);
}

TEST (NoiseSeed, IsNeverBelowTheFloor)
{
    for (int i = 0; i < 1000; ++i)
        EXPECT_GE (drawNoiseSeed(), 16386u);
}

// Derived values must follow every change of a setting, however small, and
// only then be skipped: a stale coefficient would be heard.
TEST (ChangeCache, DerivesAgainExactlyWhenASettingsBitsChange)
{
    ChangeCache<double, 2, int> cache;
    int derivations = 0;
    const auto get = [&] (double a, double b) { return cache.get ({a, b}, [&] { return ++derivations; }); };

    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Step
    {
        double a, b;
        bool derives;
    };
    const Step steps[] = {
        {0.5, 1.0, true},                        // first use
        {0.5, 1.0, false},                       // unchanged
        {std::nextafter (0.5, 1.0), 1.0, true},  // one step of the last bit
        {std::nextafter (0.5, 1.0), 1.0, false}, //
        {0.0, 1.0, true},                        //
        {-0.0, 1.0, true},                       // equal, but not the same bits
        {-0.0, nan, true},                       // a NaN is a change from a number...
        {-0.0, nan, false},                      // ...and the same NaN is no change
        {0.5, 1.0, true},                        // back to an earlier setting
    };
    for (const auto& step : steps)
    {
        const int before = derivations;
        const int value = get (step.a, step.b);
        EXPECT_EQ (derivations, before + (step.derives ? 1 : 0)) << step.a << ", " << step.b;
        EXPECT_EQ (value, derivations) << "the value handed out is the latest derivation";
    }
}
