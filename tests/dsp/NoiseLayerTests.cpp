/*
 * Tests NoiseLayer in its two forms. processSelfOscillating adds band-limited stereo noise with an
 * LFO-shaped gain to the buffers. advanceProcessorForm only advances the LFO once per block and
 * returns a wet share. Expected values are rebuilt from the seeds, the one-pole coefficients and
 * the LFO phase. Other tests pin down the clamping of every knob, the freezing of all state when
 * the amount is zero or negative, and a resetPhase that leaves the generators and filters
 * untouched.
 */
#include "dsp/stages/NoiseLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = 48000.0;

// Generator outputs from the seeds, by hand: xorshift(523058763) = 2758034713, then 3022593082;
// xorshift(2057051784) = 3504416750, then 2005869024; white = x / 4294967295 × 2 − 1.
constexpr double kWhiteL[] = {0.284309995194038, 0.4075045858992974};
constexpr double kWhiteR[] = {0.6318712154477535, -0.06594444789596476};

// The argument order (amount, depth, rate, colour, body) differs from the aggregate order of the
// returned struct.
NoiseLayerParams params (float amount, float depth, float rate = 0.5f, float colour = 0.5f, float body = 0.5f)
{
    return {amount, colour, body, rate, depth};
}

// Returns the left channel followed by the right channel, 2n values in all, so index i + n is the
// right sample i.
std::vector<double> runSelfOsc (NoiseLayer& layer, const NoiseLayerParams& p, int n, double fill = 0.0)
{
    std::vector<double> l (static_cast<size_t> (n), fill), r (static_cast<size_t> (n), fill);
    layer.processSelfOscillating (l.data(), r.data(), n, p, kRate);
    l.insert (l.end(), r.begin(), r.end());
    return l;
}
} // namespace

template <typename Sample>
class NoiseLayerSelfOsc : public ::testing::Test
{
};
using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (NoiseLayerSelfOsc, SampleTypes);

TYPED_TEST (NoiseLayerSelfOsc, FirstSamplesAreBandLimitedSeedNoiseAtHalfAmount)
{
    NoiseLayer layer;
    // The right channel starts at 0.25 to show that the layer adds to the signal rather than
    // replacing it.
    TypeParam l[2] = {0, 0}, r[2] = {0.25, 0.25};
    layer.processSelfOscillating (l, r, 2, params (1.0f, 0.0f), kRate);

    // Colour and body 0.5: corners at 2 kHz and 200 Hz. Depth 0, amount 1: constant gain 0.5.
    const double p = 1.0 - std::exp (-kTwoPi * 200.0 * 10.0 / kRate);
    const double q = 1.0 - std::exp (-kTwoPi * 20.0 * 10.0 / kRate);
    const auto band = [&] (const double* white, double* out)
    {
        double lp = 0.0, hp = 0.0;
        for (int i = 0; i < 2; ++i)
        {
            lp += (white[i] - lp) * p;
            hp += (lp - hp) * q;
            out[i] = lp - hp;
        }
    };
    double bandL[2], bandR[2];
    band (kWhiteL, bandL);
    band (kWhiteR, bandR);
    for (int i = 0; i < 2; ++i)
    {
        // The expectation is computed in double and cast once, so for float buffers the layer must
        // round the same way.
        EXPECT_EQ (l[i], static_cast<TypeParam> (0.0 + bandL[i] * 0.5)) << i;
        EXPECT_EQ (r[i], static_cast<TypeParam> (0.25 + bandR[i] * 0.5)) << i;
    }
    // The two seeds must give different noise on each side.
    EXPECT_NE (bandL[0], bandR[0]);
}

TYPED_TEST (NoiseLayerSelfOsc, AmountZeroDoesNothingAndFreezesTheLfo)
{
    NoiseLayer layer;
    // A negative amount must behave exactly like zero.
    for (const float amount : {0.0f, -0.5f})
    {
        std::vector<TypeParam> l (256, TypeParam (0.1)), r (256, TypeParam (-0.1));
        const auto p = params (amount, 1.0f, 1.0f);
        EXPECT_FALSE (layer.isActive (p));
        layer.processSelfOscillating (l.data(), r.data(), 256, p, kRate);
        EXPECT_EQ (l, std::vector<TypeParam> (256, TypeParam (0.1)));
        EXPECT_EQ (r, std::vector<TypeParam> (256, TypeParam (-0.1)));
        EXPECT_EQ (layer.advanceProcessorForm (256, p, kRate), 0.0);
        EXPECT_EQ (layer.getPhase(), 0.0);
    }
    // The generators did not move either: the first active block matches a fresh layer's.
    NoiseLayer fresh;
    TypeParam a[4] = {}, b[4] = {}, c[4] = {}, d[4] = {};
    layer.processSelfOscillating (a, b, 4, params (1.0f, 1.0f), kRate);
    fresh.processSelfOscillating (c, d, 4, params (1.0f, 1.0f), kRate);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (a[i], c[i]);
        EXPECT_EQ (b[i], d[i]);
    }
}

TEST (NoiseLayer, FullDepthSwingsBetweenAQuarterAndHalfTheAmount)
{
    // Same seeds, so the depth-1 output divided by the depth-0 output (gain a / 2) is the LFO's gain.
    const float amount = 0.8f;
    NoiseLayer still, swinging;
    // Rate 1 gives 0.05 + 2.95 = 3 Hz.
    const int n = 48000; // one second at 3 Hz: three full cycles
    const auto ref = runSelfOsc (still, params (amount, 0.0f, 1.0f), n);
    const auto out = runSelfOsc (swinging, params (amount, 1.0f, 1.0f), n);

    const double a = static_cast<double> (amount);
    const double step = kTwoPi * 3.0 / kRate;
    double phase = 0.0, lowest = 1.0, highest = 0.0;
    for (size_t i = 0; i < static_cast<size_t> (n); ++i)
    {
        phase += step;
        if (phase > kTwoPi)
            phase -= kTwoPi;
        // Near-zero reference samples are skipped so the ratio is not dominated by rounding.
        if (std::fabs (ref[i]) < 1e-6)
            continue;
        // out / ref is the LFO gain divided by a/2, so multiplying by a/2 restores the gain
        // itself.
        const double gain = out[i] / ref[i] * (a * 0.5);
        // Depth 1 halves to 0.5, so the expected gain lies between 0.5 × a/2 and a/2.
        const double expected = ((std::sin (phase) * 0.5 + 0.5) * 0.5 + 0.5) * (a * 0.5);
        ASSERT_NEAR (gain, expected, 1e-9) << i;
        ASSERT_NEAR (out[i + static_cast<size_t> (n)] / ref[i + static_cast<size_t> (n)] * (a * 0.5),
                     expected, 1e-9);
        lowest = std::min (lowest, gain);
        highest = std::max (highest, gain);
    }
    // For amount 0.8, the gain must reach about 0.2 at the bottom and 0.4 at the top.
    EXPECT_NEAR (lowest, a * 0.25, 1e-4);
    EXPECT_NEAR (highest, a * 0.5, 1e-4);
    EXPECT_NEAR (swinging.getPhase(), phase, 1e-9);
}

TEST (NoiseLayer, KnobsOutsideTheirRangeCountAsTheirLimits)
{
    struct Case
    {
        NoiseLayerParams outside, limit;
    };
    // Amount above 1 counts as 1. Depth, rate, colour and body clamp to [0, 1]; the last case puts
    // colour at 1.7 and body at −0.5.
    const Case cases[] = {
        {params (3.0f, 0.5f), params (1.0f, 0.5f)},
        {params (0.7f, 5.0f, 2.0f), params (0.7f, 1.0f, 1.0f)},
        {params (0.7f, -1.0f, -1.0f), params (0.7f, 0.0f, 0.0f)},
        {params (0.7f, 0.5f, 0.5f, 1.7f, -0.5f), params (0.7f, 0.5f, 0.5f, 1.0f, 0.0f)},
    };
    for (const auto& c : cases)
    {
        NoiseLayer x, y;
        EXPECT_EQ (runSelfOsc (x, c.outside, 3000), runSelfOsc (y, c.limit, 3000));
        EXPECT_EQ (x.getPhase(), y.getPhase());
    }
}

TEST (NoiseLayer, ResetPhaseKeepsGeneratorsAndFilters)
{
    // Depth 0 makes the output independent of the LFO, so only the generators and filters show.
    NoiseLayer interrupted, continuous;
    const auto p = params (1.0f, 0.0f, 0.7f);
    runSelfOsc (interrupted, p, 700);
    // Only the LFO phase is zeroed; the generator and filter states carry on.
    interrupted.resetPhase();
    EXPECT_EQ (interrupted.getPhase(), 0.0);
    const auto tail = runSelfOsc (interrupted, p, 300);

    std::vector<double> l (1000, 0.0), r (1000, 0.0);
    continuous.processSelfOscillating (l.data(), r.data(), 1000, p, kRate);
    for (size_t i = 0; i < 300; ++i)
    {
        EXPECT_EQ (tail[i], l[700 + i]);
        EXPECT_EQ (tail[300 + i], r[700 + i]);
    }
    // Rate 0.7 gives 2.115 Hz. Over 300 samples that is about 0.083 rad, so no wrap occurs.
    EXPECT_NEAR (interrupted.getPhase(), 300 * kTwoPi * (0.05 + 2.95 * static_cast<double> (0.7f)) / kRate,
                 1e-12);
}

TEST (NoiseLayer, ProcessorFormWetShareAndBlockSteppedLfo)
{
    NoiseLayer layer;
    for (int block = 0; block < 20; ++block)
        EXPECT_EQ (layer.advanceProcessorForm (512, params (0.5f, 0.0f, 1.0f), kRate), 0.5);

    // One step of 2π × 3 × 512 / 48000 per block at rate 1, wrapped once past 2π.
    NoiseLayer swinging;
    // About 0.201 rad per block: the processor form steps the phase once per block, not once per
    // sample.
    const double increment = kTwoPi * 3.0 * 512.0 / 48000.0;
    double phase = 0.0;
    for (int block = 0; block < 40; ++block)
    {
        const double wet = swinging.advanceProcessorForm (512, params (1.0f, 1.0f, 1.0f), kRate);
        phase += increment;
        if (phase > kTwoPi)
            phase -= kTwoPi;
        ASSERT_NEAR (swinging.getPhase(), phase, 1e-12) << block;
        // At amount 1 and depth 1, the share swings between 0.5 and 1, following the sine of the
        // new phase.
        EXPECT_DOUBLE_EQ (wet, (std::sin (swinging.getPhase()) * 0.5 + 0.5) * 0.5 + 0.5);
    }
}
