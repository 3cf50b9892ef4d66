#include "dsp/common/LaneSelect.h"
#include "dsp/common/Xorshift.h"

#include <gtest/gtest.h>

#include <cstdint>

// The multiply form of x / (2^32 - 1) is the division's double for every
// 32-bit x (checked for all 2^32 off-line); here a sweep with a prime stride
// and the states where a plain reciprocal rounds differently (2^21 + 1 and
// its neighbours every fourth step), next to both ends.
TEST (UnitsFromStates, AreTheDivisionsDoubles)
{
    const auto expectDivision = [] (uint32_t a, uint32_t b)
    {
        const lanes::Pair units = lanes::unitsFromStates (a, b);
        EXPECT_EQ (units[0], unitFromState (a)) << a;
        EXPECT_EQ (units[1], unitFromState (b)) << b;
    };
    for (uint64_t x = 0; x <= 0xffffffffull; x += 2 * 65537ull + 7ull)
        expectDivision (static_cast<uint32_t> (x), static_cast<uint32_t> (0xffffffffull - x));
    for (uint32_t x = (1u << 21) + 1u; x < (1u << 21) + 4096u; x += 4u)
        expectDivision (x, x + 2u);
    expectDivision (0u, 0xffffffffu);
    expectDivision (1u, 0xfffffffeu);
}
