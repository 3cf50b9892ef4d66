#include "dsp/aux/NoiseCore.h"
#include "dsp/literal/NoiseLiteral.h"
#include "dsp/literal/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
literal::Noise::Params toLiteral (const NoiseCoreParams& p)
{
    return {p.highCut, p.lowCut, p.lShape, p.decay, p.distance, p.dryWet};
}

// A draw in 0..1 that lands exactly on either end one time in ten each, so
// Decay 0 and 1, Distnc 1 and the ends of the tables come up too.
double drawWithEnds (literal::UnitDraws& draws)
{
    const double d = draws.next();
    if (d < 0.1)
        return 0.0;
    if (d > 0.9)
        return 1.0;
    return draws.next();
}

NoiseCoreParams drawParams (literal::UnitDraws& draws)
{
    NoiseCoreParams p;
    p.highCut = drawWithEnds (draws);
    p.lowCut = drawWithEnds (draws);
    p.lShape = drawWithEnds (draws);
    p.decay = drawWithEnds (draws);
    p.distance = drawWithEnds (draws);
    p.dryWet = drawWithEnds (draws);
    return p;
}

std::vector<double> sweptBursts (std::size_t total, double rate)
{
    std::vector<double> v (total);
    for (std::size_t i = 0; i < total; ++i)
        v[i] = std::sin (0.001 * static_cast<double> (i)) * std::sin (rate * static_cast<double> (i));
    return v;
}

// Largest difference relative to the literal value, with absolute differences
// counting in full below 1e-6.
double worstRelative (const std::vector<double>& fast, const std::vector<double>& slow)
{
    double worst = 0.0;
    for (std::size_t i = 0; i < fast.size(); ++i)
    {
        const double d = std::fabs (fast[i] - slow[i]) / std::max (std::fabs (slow[i]), 1e-6);
        worst = std::isnan (d) ? std::numeric_limits<double>::infinity() : std::max (worst, d);
    }
    return worst;
}
} // namespace

// The noise processor's fast form (left and right in vector lanes, selects
// instead of branches, multiplied fifth powers, zero-weight taps left out)
// against the processor written out formula by formula, on the same input,
// with block sizes from 1 up and a reset half-way through each run.
// Differences come only from pow against multiplied-out fifth powers.
TEST (NoiseCoreFastForm, FollowsTheLiteralFormulas)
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
    NoiseCoreParams swept; // u × env sweeps 0 … 3.5, so the amplitude crosses 1 again and again
    swept.highCut = 1.0;
    swept.decay = 0.0;

    const std::size_t total = 200000;
    const auto noiseL = literal::noiseThenSilence (total, 150000, 0.9, 61u);
    const auto noiseR = literal::noiseThenSilence (total, 120000, 0.9, 62u);
    const auto sweptL = sweptBursts (total, 0.05);
    const auto sweptR = sweptBursts (total, 0.031);

    struct Case
    {
        const char* name;
        const std::vector<double>& left;
        const std::vector<double>& right;
        NoiseCoreParams params;
        bool newParamsEachBlock;
        int largestBlock;
    };
    const Case cases[] = {
        {"chain", noiseL, noiseR, chain, false, 600},
        {"loud", noiseL, noiseR, loud, false, 600},
        {"held", noiseL, noiseR, held, false, 600},
        {"swept", sweptL, sweptR, swept, false, 600},
        {"changing every block", noiseL, noiseR, {}, true, 64},
        {"changing every sample", sweptL, noiseR, {}, true, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        NoiseCore fast;
        literal::Noise slow;
        fast.seedNoise (2463534242u, 88675123u);
        slow.seedNoise (2463534242u, 88675123u);
        literal::UnitDraws draws{977u};
        auto fastL = c.left, fastR = c.right, slowL = c.left, slowR = c.right;
        std::size_t start = 0;
        bool resetDone = false;
        for (const int n : literal::varyingBlocks (total, c.largestBlock))
        {
            if (!resetDone && start >= total / 2)
            {
                // What preparing the processor does to its core.
                fast.reset();
                slow.prepare (48000.0);
                resetDone = true;
            }
            const NoiseCoreParams params = c.newParamsEachBlock ? drawParams (draws) : c.params;
            fast.processBlockRaw (fastL.data() + start, fastR.data() + start, n, params);
            slow.process (slowL.data() + start, slowR.data() + start, n, toLiteral (params));
            start += static_cast<std::size_t> (n);
        }
        EXPECT_LE (worstRelative (fastL, slowL), 1e-10);
        EXPECT_LE (worstRelative (fastR, slowR), 1e-10);

        // The counter, the noise, the walks and the envelopes do not involve the
        // fifth powers: they agree exactly.
        const auto& state = fast.getState();
        EXPECT_EQ (state.seq, slow.sequence());
        EXPECT_EQ (state.countdown, slow.countdownLeft());
        EXPECT_EQ (state.flip, slow.flipped());
        const NoiseCore::Channel* fastChannels[2] = {&state.left, &state.right};
        for (std::size_t n = 0; n < 2; ++n)
        {
            SCOPED_TRACE (n == 0 ? "left" : "right");
            const auto& f = *fastChannels[n];
            const auto& s = slow.channel (n);
            EXPECT_EQ (f.noise, s.noise);
            EXPECT_EQ (f.walk, s.walk);
            EXPECT_EQ (f.env, s.env);
            EXPECT_EQ (f.dir, s.dir != 0);
            EXPECT_NEAR (f.smA + f.smB, s.smA + s.smB, 1e-12);
            EXPECT_NEAR (f.slowA + f.slowB, s.slowA + s.slowB, 1e-12);
            for (std::size_t j = 0; j < NoiseCore::kHistory; ++j)
                EXPECT_NEAR (f.hist[j], s.hist[j], 1e-12) << j;
        }
    }
}
