#include "dsp/engines/ExponentDither.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

// The bit-level exponent and power of two against frexpf and ldexp. The
// exponent is that of the value rounded to float: just below a power of two a
// double can round up to it, and the dither there is twice that of the double's
// own exponent. Random signals almost never land there, so the engine tests
// cannot see it.
TEST (ExponentDither, MatchesTheLibraryFormulaAlsoWhereRoundingCrossesAPowerOfTwo)
{
    const double values[] = {
        0.0,
        0.3,
        -0.75,
        1.0 - std::ldexp (1.0, -26),    // rounds up to 1.0f: exponent 1, not 0
        -(0.5 - std::ldexp (1.0, -27)), // rounds to -0.5f: exponent 0, not -1
        1.0e-40,                        // a subnormal float: the library path
        -3.0e38,                        // near the float maximum
    };
    const uint32_t states[] = {1u, 12345u, 2147483647u, 2147483648u, 3000000000u, 4294967295u};
    for (const double wet : values)
        for (const uint32_t state : states)
        {
            int e = 0;
            std::frexp (static_cast<float> (wet), &e);
            const auto want = static_cast<float> (wet + (static_cast<double> (state) - 2147483647.0) *
                                                            5.5e-36 * std::ldexp (1.0, e + 62));
            EXPECT_EQ (dither::exponentScaled (wet, state), want) << wet << " state " << state;
        }
}
