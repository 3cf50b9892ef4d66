#include "dsp/engines/DeepSpaceState.h"
#include "dsp/literal/DeepSpaceLiteral.h"
#include "dsp/literal/Signals.h"

#include <gtest/gtest.h>

#include <vector>

// The Deep Space engine's fast form (one inline sine/cosine pair for both
// vibrato taps, inlined network stages, dither exponent from the float's bits)
// against the formulas written out, on the same input.
namespace
{
struct Case
{
    double rate;
    DeepSpaceParams params;
    int largestBlock;
    // New random settings every third block. The size alternates between the
    // small and the large end, so every change moves the lengths far: shrinking
    // leaves counters beyond their new lengths, growing lets them run on.
    bool automate;
};

const Case cases[] = {
    {48000.0, {0.7, 0.8, 0.0, 0.8}, 512, false},  // defaults: the taps stand still
    {48000.0, {0.7, 0.8, 0.6, 0.8}, 512, false},  // moving taps
    {44100.0, {0.97, 1.0, 1.0, 1.0}, 100, false}, // nearly frozen tail, fastest vibrato
    {96000.0, {0.2, 0.3, 0.35, 0.0}, 700, false}, // a step every third sample
    {44100.0, {0.7, 0.8, 0.6, 0.8}, 40, true},    // many changes, blocks of 1 often
    {48000.0, {0.7, 0.8, 0.6, 0.8}, 300, true},   {96000.0, {0.7, 0.8, 0.6, 0.8}, 150, true},
};

template <typename Sample>
void runBoth (const Case& c, double& difference, double& level)
{
    const std::size_t total = static_cast<std::size_t> (c.rate * 2.0);
    const auto inL = literal::noiseThenSilence (total, total / 2, 0.8, 31u);
    const auto inR = literal::noiseThenSilence (total, total / 2, 0.8, 32u);
    std::vector<Sample> fastL (inL.begin(), inL.end()), fastR (inR.begin(), inR.end());
    auto slowL = fastL, slowR = fastR;

    // The literal engine starts as a fresh construction and prepare leave it.
    DeepSpaceState fast;
    fast.seedNoise (2463534242u, 88675123u);
    fast.prepare (c.rate);
    literal::DeepSpace slow (c.rate, 2463534242u, 88675123u);

    DeepSpaceParams p = c.params;
    literal::UnitDraws draw{37u};
    std::size_t start = 0;
    int block = 0;
    for (const int n : literal::varyingBlocks (total, c.largestBlock))
    {
        if (c.automate && block % 3 == 0)
        {
            const bool small = (block / 3) % 2 == 0;
            p = {draw.next(), draw.next(), draw.next(), small ? 0.4 * draw.next() : 0.6 + 0.4 * draw.next()};
        }
        fast.processDeepSpace (fastL.data() + start, fastR.data() + start, n, p);
        slow.process (slowL.data() + start, slowR.data() + start, n, p.replace, p.brightness, p.detune,
                      p.bigness);
        start += static_cast<std::size_t> (n);
        ++block;
    }
    difference =
        std::max (literal::largestDifference (fastL, slowL), literal::largestDifference (fastR, slowR));
    level = std::max (literal::peak (slowL), literal::peak (slowR));
}
} // namespace

TEST (DeepSpaceFastForm, DoublePathStaysWithinOneBillionthOfTheFormulas)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.rate << (c.automate ? " automated" : " fixed"));
        double difference = 0.0, level = 0.0;
        runBoth<double> (c, difference, level);
        EXPECT_GT (level, 1e-3);
        EXPECT_LE (difference, 1e-9) << "detune " << c.params.detune;
    }
}

// In 32 bits a value that the tap rounding tips to the neighbouring float may
// differ by that one float step. (The dither itself is checked sample for
// sample in DeepSpaceTests.)
TEST (DeepSpaceFastForm, FloatPathMatchesTheFormulasToTheLastFloatStep)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.rate << (c.automate ? " automated" : " fixed"));
        double difference = 0.0, level = 0.0;
        runBoth<float> (c, difference, level);
        EXPECT_GT (level, 1e-3);
        EXPECT_LE (difference, level * 1.2e-7) << "detune " << c.params.detune;
    }
}
