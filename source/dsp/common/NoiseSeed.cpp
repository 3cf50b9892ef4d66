/*
 * Turns rand() draws into noise seeds, each the wrapped negation of a draw, redrawing any result
 * below 16386.
 */
#include "dsp/common/NoiseSeed.h"

#include <cstdlib>

uint32_t drawNoiseSeed()
{
    for (;;)
    {
        const auto drawn = static_cast<uint32_t> (std::rand());
        // Unsigned subtraction wraps modulo 2^32: a draw of 5 gives 4294967291, and a draw of 0
        // gives 0.
        const uint32_t seed = 0u - drawn;
        if (seed >= 16386u)
            return seed;
    }
}

NoiseSeedPair drawNoiseSeedPair()
{
    const auto left = drawNoiseSeed();
    const auto right = drawNoiseSeed();
    return {left, right};
}
