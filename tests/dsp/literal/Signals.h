#pragma once

#include "dsp/common/Xorshift.h"
#include "support/TestSignals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Inputs and comparisons shared by the tests that run an engine's fast form
// beside its literal transcription.
namespace literal
{
// Uniform noise in -amplitude..amplitude for the first `loud` samples, then
// silence (which exercises the near-silence substitution and the tails).
inline std::vector<double> noiseThenSilence (std::size_t total, std::size_t loud, double amplitude,
                                             uint32_t seed)
{
    std::vector<double> v (total, 0.0);
    for (std::size_t i = 0; i < loud && i < total; ++i)
    {
        seed = xorshift32 (seed);
        v[i] = amplitude * (2.0 * unitFromState (seed) - 1.0);
    }
    return v;
}

// Block sizes that change from block to block, so block boundaries fall
// everywhere: 1, 2, 3, ... up to `largest`, then again.
inline std::vector<int> varyingBlocks (std::size_t total, int largest)
{
    std::vector<int> sizes;
    std::size_t done = 0;
    for (int n = 1; done < total; n = n % largest + 1)
    {
        const int size =
            static_cast<int> (std::min<std::size_t> (static_cast<std::size_t> (n), total - done));
        sizes.push_back (size);
        done += static_cast<std::size_t> (size);
    }
    return sizes;
}

// Reproducible draws in 0..1 for settings that change during a run.
struct UnitDraws
{
    uint32_t state;
    double next()
    {
        state = xorshift32 (state);
        return unitFromState (state);
    }
};

using ::largestDifference;

template <typename Sample>
double peak (const std::vector<Sample>& v)
{
    double p = 0.0;
    for (const auto x : v)
        p = std::max (p, std::fabs (static_cast<double> (x)));
    return p;
}
} // namespace literal
