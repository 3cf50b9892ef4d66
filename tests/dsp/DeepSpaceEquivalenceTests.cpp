#include "dsp/literal/DeepSpaceLiteral.h"
#include "dsp/literal/Signals.h"
#include "engines/DeepSpaceState.h"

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
};

const Case cases[] = {
    {48000.0, {0.7, 0.8, 0.0, 0.8}, 512},  // defaults: the taps stand still
    {48000.0, {0.7, 0.8, 0.6, 0.8}, 512},  // moving taps
    {44100.0, {0.97, 1.0, 1.0, 1.0}, 100}, // nearly frozen tail, fastest vibrato
    {96000.0, {0.2, 0.3, 0.35, 0.0}, 700}, // a step every third sample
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

    std::size_t start = 0;
    for (const int n : literal::varyingBlocks (total, c.largestBlock))
    {
        fast.processDeepSpace (fastL.data() + start, fastR.data() + start, n, c.params);
        slow.process (slowL.data() + start, slowR.data() + start, n, c.params.replace, c.params.brightness,
                      c.params.detune, c.params.bigness);
        start += static_cast<std::size_t> (n);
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
        double difference = 0.0, level = 0.0;
        runBoth<double> (c, difference, level);
        EXPECT_GT (level, 1e-3) << c.rate;
        EXPECT_LE (difference, 1e-9) << c.rate << " detune " << c.params.detune;
    }
}

// In 32 bits a value that the tap rounding tips to the neighbouring float may
// differ by that one float step.
TEST (DeepSpaceFastForm, FloatPathMatchesTheFormulasToTheLastFloatStep)
{
    for (const auto& c : cases)
    {
        double difference = 0.0, level = 0.0;
        runBoth<float> (c, difference, level);
        EXPECT_GT (level, 1e-3) << c.rate;
        EXPECT_LE (difference, level * 1.2e-7) << c.rate << " detune " << c.params.detune;
    }
}
