#include "dsp/aux/TextureCore.h"
#include "dsp/literal/Signals.h"
#include "dsp/literal/TextureLiteral.h"

#include <gtest/gtest.h>

#include <vector>

// The texturizer's fast form (sines evaluated inline) against the formulas
// written out with the library's sines, on the same input. Long enough for the
// random walks to wander far from zero, so the texture sine sees arguments of
// several turns.
TEST (TextureFastForm, StaysWithinOneBillionthOfTheFormulas)
{
    struct Case
    {
        double rate, bright, punchy, dryWet;
    };
    const Case cases[] = {
        {48000.0, 0.5, 0.5, 0.0}, // the chain's settings with Clouds at 0
        {48000.0, 0.5, 0.5, 0.8}, // Clouds up
        {44100.0, 1.0, 0.3, 1.0}, // sine shaping, fully wet
        {96000.0, 0.2, 1.0, 0.6}, // arcsine shaping
        {48000.0, 0.7, 0.7071, 0.9},
    };
    const std::size_t total = 400000;
    const auto inL = literal::noiseThenSilence (total, 300000, 0.6, 5u);
    const auto inR = literal::noiseThenSilence (total, 300000, 0.6, 6u);
    for (const auto& c : cases)
    {
        TextureCore fast;
        fast.seedNoise (2463534242u, 88675123u);
        fast.prepare (c.rate);
        literal::Texture slow (c.rate, 2463534242u, 88675123u);
        const TextureParams params{c.bright, c.punchy, c.dryWet, c.bright, c.punchy, c.dryWet};

        auto fastL = inL, fastR = inR, slowL = inL, slowR = inR;
        std::size_t start = 0;
        for (const int n : literal::varyingBlocks (total, 600))
        {
            fast.processBlockRaw (fastL.data() + start, fastR.data() + start, n, params);
            slow.process (slowL.data() + start, slowR.data() + start, n, c.bright, c.punchy, c.dryWet);
            start += static_cast<std::size_t> (n);
        }
        EXPECT_GT (std::fabs (slow.midWalk()), 2.0) << "the walk stayed near zero";
        EXPECT_LE (literal::largestDifference (fastL, slowL), 1e-9) << c.punchy << " " << c.dryWet;
        EXPECT_LE (literal::largestDifference (fastR, slowR), 1e-9) << c.punchy << " " << c.dryWet;
        EXPECT_EQ (fast.getMid().walk, slow.midWalk());
    }
}
