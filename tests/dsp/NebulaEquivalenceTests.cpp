#include "dsp/literal/NebulaLiteral.h"
#include "dsp/literal/Signals.h"
#include "engines/NebulaProcessor.h"

#include <gtest/gtest.h>

#include <vector>

// The grid's fast form (mirrored sinc ring, symmetric partial tap sums,
// stage-ordered line tables, dither exponent read from the bits) against the
// formulas written out, on the same input.
namespace
{
struct Case
{
    double rate;
    float replace, brightness, bigness;
    int largestBlock;
};

template <typename Sample>
void runBoth (const Case& c, double& difference, double& level)
{
    const std::size_t total = static_cast<std::size_t> (c.rate * 1.5);
    const auto inL = literal::noiseThenSilence (total, total / 2, 0.8, 11u);
    const auto inR = literal::noiseThenSilence (total, total / 3, 0.8, 12u);
    std::vector<Sample> fastL (inL.begin(), inL.end()), fastR (inR.begin(), inR.end());
    auto slowL = fastL, slowR = fastR;

    NebulaProcessor fast;
    fast.seedNoise (2463534242u, 88675123u);
    fast.prepare (c.rate);
    const auto params = NebulaProcessor::makeParams (c.replace, c.brightness, c.bigness);
    fast.setParams (params);
    literal::Nebula slow (c.rate, 2463534242u, 88675123u);
    slow.setParams (c.replace, c.brightness, params.lengths);

    std::size_t start = 0;
    for (const int n : literal::varyingBlocks (total, c.largestBlock))
    {
        fast.process (fastL.data() + start, fastR.data() + start, n);
        slow.process (slowL.data() + start, slowR.data() + start, n);
        start += static_cast<std::size_t> (n);
    }
    difference =
        std::max (literal::largestDifference (fastL, slowL), literal::largestDifference (fastR, slowR));
    level = std::max (literal::peak (slowL), literal::peak (slowR));
}

const Case cases[] = {
    {48000.0, 0.7f, 0.8f, 0.8f, 512}, // defaults
    {44100.0, 1.0f, 1.0f, 1.0f, 64},  // longest decay, no feedback averaging
    {96000.0, 0.3f, 0.2f, 0.4f, 700}, // one step per two samples, smallest grid
};
} // namespace

TEST (NebulaFastForm, DoublePathStaysWithinOneBillionthOfTheFormulas)
{
    for (const auto& c : cases)
    {
        double difference = 0.0, level = 0.0;
        runBoth<double> (c, difference, level);
        EXPECT_GT (level, 1e-3) << c.rate; // the comparison is not between two silences
        EXPECT_LE (difference, 1e-9) << c.rate << " " << c.replace;
    }
}

// In 32 bits both round the same double values to float and add the same
// dither; the sums' rounding can at most tip a value to the neighbouring float.
TEST (NebulaFastForm, FloatPathMatchesTheFormulasToTheLastFloatStep)
{
    for (const auto& c : cases)
    {
        double difference = 0.0, level = 0.0;
        runBoth<float> (c, difference, level);
        EXPECT_GT (level, 1e-3) << c.rate;
        EXPECT_LE (difference, level * 1.2e-7) << c.rate << " " << c.replace;
    }
}
