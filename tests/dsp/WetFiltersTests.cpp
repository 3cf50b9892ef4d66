/*
 * Typed tests, run once with float and once with double buffers, that drive WetFilters::process on
 * stereo blocks and compare its output with a hand-built model. The model is a one-pole low-pass
 * with coefficient a from the high corner, minus a second one-pole with coefficient b from the low
 * corner that follows the first. The tests cover the first impulse samples, DC removal, the cut at
 * Nyquist, and that a split block or a reset gives output bit-equal to one whole block.
 */
#include "dsp/stages/WetFilters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double pi = 3.141592653589793;

template <typename Sample>
class WetFiltersAudio : public ::testing::Test
{
protected:
    // The model always runs in double, so float output is held to 1e-6 and double output to 1e-13.
    static double tolerance() { return std::is_same_v<Sample, float> ? 1e-6 : 1e-13; }
};

using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (WetFiltersAudio, SampleTypes);

TYPED_TEST (WetFiltersAudio, ImpulseResponseStartsAsTheTwoOnePolesPredict)
{
    const double rate = 48000.0, high = 5000.0, low = 200.0;
    // At 5000 Hz and 48 kHz, exp(-0.6545) is about 0.520, so a is about 0.480; the 200 Hz corner
    // gives b of about 0.0258.
    const double a = 1.0 - std::exp (-2.0 * pi * high / rate);
    const double b = 1.0 - std::exp (-2.0 * pi * low / rate);

    WetFilters filters;
    std::vector<TypeParam> left{TypeParam (1), TypeParam (0), TypeParam (0)},
        right{TypeParam (-2), TypeParam (0), TypeParam (0)};
    filters.process (left.data(), right.data(), 3, high, low, rate);

    // lp: a, a(1 - a), a(1 - a)^2; lp2 follows lp with b; output lp - lp2.
    double lp = 0.0, lp2 = 0.0;
    for (size_t k = 0; k < 3; ++k)
    {
        // The impulse puts a into the low-pass at k = 0; the input is zero afterwards, so the
        // state only decays by (1 - a) each sample.
        lp = k == 0 ? a : lp * (1.0 - a);
        lp2 = lp2 + (lp - lp2) * b;
        EXPECT_NEAR (left[k], lp - lp2, TestFixture::tolerance()) << k;
        // The right input is the same impulse scaled by -2, so a linear filter must give -2 times
        // the left output, and the tolerance doubles with it.
        EXPECT_NEAR (right[k], -2.0 * (lp - lp2), 2.0 * TestFixture::tolerance()) << k;
    }
    // At k = 0, lp2 = a × b, so the first output is a - ab = a(1 - b), checked here in closed
    // form.
    EXPECT_NEAR (left[0], a * (1.0 - b), TestFixture::tolerance());
}

TYPED_TEST (WetFiltersAudio, AtTheDefaultCornersDcIsRemoved)
{
    WetFilters filters;
    std::vector<TypeParam> left (48000, TypeParam (1)), right (48000, TypeParam (-0.5));
    // 48000 samples at a time constant of about 382 samples is roughly 125 time constants, enough
    // for a constant input to decay below 1e-12.
    filters.process (left.data(), right.data(), 48000, 20000.0, 20.0, 48000.0);
    // 20 Hz: a time constant of about 382 samples.
    EXPECT_GT (left[10], TypeParam (0.9));
    EXPECT_NEAR (left.back(), 0.0, 1e-12);
    EXPECT_NEAR (right.back(), 0.0, 1e-12);
}

TYPED_TEST (WetFiltersAudio, AtTheDefaultCornersTheTopIsRolledOff)
{
    // At Nyquist (x = +1, -1, ...) a one-pole low-pass y += (x - y) a has gain
    // a / (2 - a); the high-pass (1 minus a low-pass with b) passes (2 - 2b) / (2 - b).
    const double rate = 44100.0;
    const double a = 1.0 - std::exp (-2.0 * pi * 20000.0 / rate);
    const double b = 1.0 - std::exp (-2.0 * pi * 20.0 / rate);
    const double expected = a / (2.0 - a) * (2.0 - 2.0 * b) / (2.0 - b);
    // Keeps the check meaningful, since a gain of 0.9 or more would let an output that passes
    // Nyquist nearly unchanged also match.
    ASSERT_LT (expected, 0.9);

    WetFilters filters;
    std::vector<TypeParam> left (20000), right (20000);
    for (size_t k = 0; k < left.size(); ++k)
        left[k] = right[k] = k % 2 == 0 ? TypeParam (1) : TypeParam (-1);
    filters.process (left.data(), right.data(), 20000, 20000.0, 20.0, rate);
    // After 20000 samples the start-up transient has died out, so the magnitude of the last sample
    // equals the steady-state gain at Nyquist.
    EXPECT_NEAR (std::abs (static_cast<double> (left.back())), expected, 1e-6);
    EXPECT_NEAR (std::abs (static_cast<double> (right[19999 - 1])), expected, 1e-6);
}

TYPED_TEST (WetFiltersAudio, StateCarriesAcrossBlocksAndResetClearsIt)
{
    std::vector<TypeParam> input (1000);
    for (size_t k = 0; k < input.size(); ++k)
        input[k] = static_cast<TypeParam> (std::sin (0.05 * static_cast<double> (k)) + 0.2);

    WetFilters whole;
    std::vector<TypeParam> wholeL = input, wholeR = input;
    whole.process (wholeL.data(), wholeR.data(), 1000, 3000.0, 100.0, 48000.0);

    WetFilters split;
    std::vector<TypeParam> splitL = input, splitR = input;
    split.process (splitL.data(), splitR.data(), 333, 3000.0, 100.0, 48000.0);
    // The second call starts at sample 333 of the same buffers, so equality with the whole run
    // holds only if both filter states carry over between calls.
    split.process (splitL.data() + 333, splitR.data() + 333, 667, 3000.0, 100.0, 48000.0);
    EXPECT_EQ (splitL, wholeL);
    EXPECT_EQ (splitR, wholeR);

    // After reset the same instance must reproduce a fresh instance's output exactly.
    split.reset();
    std::vector<TypeParam> againL = input, againR = input;
    split.process (againL.data(), againR.data(), 1000, 3000.0, 100.0, 48000.0);
    EXPECT_EQ (againL, wholeL);
}
} // namespace
