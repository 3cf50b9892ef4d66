#include "aux/core/NoiseCore.h"
#include "dsp/literal/Signals.h"

#include <gtest/gtest.h>

#include <vector>

// The noise processor's fast form (left and right in vector lanes, selects
// instead of branches, multiplied fifth powers, zero-weight taps left out)
// against its reference form, which follows the formulas step by step with the
// library's pow, on the same input.
TEST (NoiseCoreFastForm, StaysWithinOneBillionthOfTheFormulas)
{
    NoiseCoreParams chain; // what the noise layer writes at its default knobs, amount 0.5
    chain.highCut = 0.6;
    chain.lowCut = 0.3;
    chain.lShape = 0.5;
    chain.decay = 0.2;
    chain.distance = 0.35;
    chain.dryWet = 0.5;
    NoiseCoreParams loud; // amplitudes past 1, fast envelope fall, every tap
    loud.highCut = 1.0;
    loud.lowCut = 1.0;
    loud.lShape = 0.99;
    loud.decay = 0.0;
    loud.distance = 1.0;
    loud.dryWet = 1.0;
    NoiseCoreParams held; // envelopes that never fall, one tap
    held.highCut = 0.3;
    held.lowCut = 0.0;
    held.lShape = 0.0;
    held.decay = 1.0;
    held.distance = 0.0;
    held.dryWet = 0.8;

    const std::size_t total = 200000;
    const auto inL = literal::noiseThenSilence (total, 150000, 0.9, 61u);
    const auto inR = literal::noiseThenSilence (total, 120000, 0.9, 62u);
    for (const auto& params : {chain, loud, held})
    {
        NoiseCore fast, reference;
        fast.seedNoise (2463534242u, 88675123u);
        reference.seedNoise (2463534242u, 88675123u);
        auto fastL = inL, fastR = inR, slowL = inL, slowR = inR;
        std::size_t start = 0;
        for (const int n : literal::varyingBlocks (total, 600))
        {
            fast.processBlockRaw (fastL.data() + start, fastR.data() + start, n, params);
            reference.processBlockRawReference (slowL.data() + start, slowR.data() + start, n, params);
            start += static_cast<std::size_t> (n);
        }
        EXPECT_LE (literal::largestDifference (fastL, slowL), 1e-9) << params.distance;
        EXPECT_LE (literal::largestDifference (fastR, slowR), 1e-9) << params.distance;
        EXPECT_EQ (fast.getState().seq, reference.getState().seq);
        EXPECT_EQ (fast.getState().left.noise, reference.getState().left.noise);
        EXPECT_NEAR (fast.getState().right.walk, reference.getState().right.walk, 1e-9);
        for (std::size_t j = 0; j < NoiseCore::kHistory; ++j)
            EXPECT_NEAR (fast.getState().left.hist[j], reference.getState().left.hist[j], 1e-9) << j;
    }
}
