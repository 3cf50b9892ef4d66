#include "dsp/engines/NebulaProcessor.h"
#include "dsp/literal/NebulaLiteral.h"
#include "dsp/literal/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // New random settings every third block. The size alternates between the
    // small and the large end, so every change moves the lengths far: shrinking
    // leaves counters beyond their new lengths, growing lets them run on.
    bool automate;
};

// Settings as a host would send them: the record goes to the engine, its
// lengths to the formulas.
void setBoth (NebulaProcessor& fast, literal::Nebula& slow, float replace, float brightness, float bigness)
{
    const auto params = NebulaProcessor::makeParams (replace, brightness, bigness);
    fast.setParams (params);
    slow.setParams (replace, brightness, params.lengths);
}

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
    literal::Nebula slow (c.rate, 2463534242u, 88675123u);
    setBoth (fast, slow, c.replace, c.brightness, c.bigness);

    literal::UnitDraws draw{29u};
    std::size_t start = 0;
    int block = 0;
    for (const int n : literal::varyingBlocks (total, c.largestBlock))
    {
        if (c.automate && block % 3 == 0)
        {
            const auto replace = static_cast<float> (draw.next());
            // Brightness 1 (no feedback averaging) about one time in six.
            const auto brightness = static_cast<float> (std::min (1.2 * draw.next(), 1.0));
            const bool small = (block / 3) % 2 == 0;
            const double bigness = small ? 0.4 + 0.3 * draw.next() : 0.75 + 0.35 * draw.next();
            setBoth (fast, slow, replace, brightness, static_cast<float> (bigness));
        }
        fast.process (fastL.data() + start, fastR.data() + start, n);
        slow.process (slowL.data() + start, slowR.data() + start, n);
        start += static_cast<std::size_t> (n);
        ++block;
    }
    difference =
        std::max (literal::largestDifference (fastL, slowL), literal::largestDifference (fastR, slowR));
    level = std::max (literal::peak (slowL), literal::peak (slowR));
}

const Case cases[] = {
    {48000.0, 0.7f, 0.8f, 0.8f, 512, false}, // defaults
    {44100.0, 1.0f, 1.0f, 1.0f, 64, false},  // longest decay, no feedback averaging
    {96000.0, 0.3f, 0.2f, 0.4f, 700, false}, // one step every third sample, smallest grid
    {44100.0, 0.7f, 0.8f, 0.8f, 40, true},   // many changes, blocks of 1 often
    {48000.0, 0.7f, 0.8f, 0.8f, 300, true},  {96000.0, 0.7f, 0.8f, 0.8f, 150, true},
};
} // namespace

TEST (NebulaFastForm, DoublePathStaysWithinOneBillionthOfTheFormulas)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.rate << (c.automate ? " automated" : " fixed"));
        double difference = 0.0, level = 0.0;
        runBoth<double> (c, difference, level);
        EXPECT_GT (level, 1e-3); // the comparison is not between two silences
        EXPECT_LE (difference, 1e-9) << c.replace;
    }
}

// In 32 bits both round the same double values to float and add the same
// dither; the sums' rounding can at most tip a value to the neighbouring float.
// (The dither itself is checked sample for sample in NebulaOutputTests.)
TEST (NebulaFastForm, FloatPathMatchesTheFormulasToTheLastFloatStep)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.rate << (c.automate ? " automated" : " fixed"));
        double difference = 0.0, level = 0.0;
        runBoth<float> (c, difference, level);
        EXPECT_GT (level, 1e-3);
        EXPECT_LE (difference, level * 1.2e-7) << c.replace;
    }
}
