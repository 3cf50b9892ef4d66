/*
 * Checks that NoiseLayer::processSelfOscillating stays within 1e-9 of LiteralGenerator, a
 * per-sample reference built on std::sin. The test runs 300000 samples fed in varying block sizes.
 * The reference advances the LFO phase and both xorshift generators, lowpasses the white noise,
 * and subtracts a slower one-pole of that lowpass to take out the lows. It then adds the result,
 * scaled by an LFO-driven gain, to the buffer.
 */
#include "dsp/common/Xorshift.h"
#include "dsp/literal/Signals.h"
#include "dsp/stages/NoiseLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// The self-running noise generator's fast form (the LFO sine evaluated inline)
// against the formulas written out with the library's sine.
namespace
{
struct LiteralGenerator
{
    double phase = 0.0, lpL = 0.0, lpR = 0.0, hpL = 0.0, hpR = 0.0;
    uint32_t genL = NoiseLayer::kSeedLeft, genR = NoiseLayer::kSeedRight;

    void process (double* left, double* right, int n, const NoiseLayerParams& p, double rate)
    {
        const double twoPi = 6.283185307179586;
        const double a = std::min (static_cast<double> (p.amount), 1.0);
        const double c = std::clamp (static_cast<double> (p.colour), 0.0, 1.0);
        const double b = std::clamp (static_cast<double> (p.body), 0.0, 1.0);
        const double r = std::clamp (static_cast<double> (p.rate), 0.0, 1.0);
        const double e = std::clamp (static_cast<double> (p.depth), 0.0, 1.0) * 0.5;
        // The rate knob maps to an LFO of 0.05 to 3.05 Hz. The step is 2πf / rate radians per
        // sample.
        const double step = twoPi * (0.05 + 2.95 * r) / rate;
        // One-pole coefficients 1 − e^(−2πf/rate). The lowpass corner runs from 200 Hz to 20 kHz
        // over colour, and the highpass corner from 20 Hz to 2 kHz over body.
        const double lpf = 1.0 - std::exp (-twoPi * 200.0 * std::pow (100.0, c) / rate);
        const double hpf = 1.0 - std::exp (-twoPi * 20.0 * std::pow (100.0, b) / rate);
        for (int i = 0; i < n; ++i)
        {
            phase += step;
            // One subtraction is enough because the step is always far below 2π.
            if (phase > twoPi)
                phase -= twoPi;
            const double s = std::sin (phase);
            genL = xorshift32 (genL);
            genR = xorshift32 (genR);
            lpL += (genL / 4294967295.0 * 2.0 - 1.0 - lpL) * lpf;
            lpR += (genR / 4294967295.0 * 2.0 - 1.0 - lpR) * lpf;
            hpL += (lpL - hpL) * hpf;
            hpR += (lpR - hpR) * hpf;
            // Depth is halved into e, so the gain swings between (1 − e) × a/2 and a/2. At depth 1
            // that is a quarter to a half of the amount.
            const double gain = ((s * 0.5 + 0.5) * e + (1.0 - e)) * (a * 0.5);
            left[i] += (lpL - hpL) * gain;
            right[i] += (lpR - hpR) * gain;
        }
    }
};
} // namespace

TEST (NoiseLayerFastForm, SelfRunningGeneratorStaysWithinOneBillionthOfTheFormulas)
{
    const NoiseLayerParams settings[] = {{0.5f, 0.6f, 0.3f, 0.2f, 0.35f}, {1.0f, 1.0f, 0.0f, 1.0f, 1.0f}};
    for (const auto& p : settings)
    {
        const std::size_t total = 300000; // several LFO turns at 3 Hz
        auto fastL = literal::noiseThenSilence (total, total, 0.3, 51u);
        auto fastR = literal::noiseThenSilence (total, total, 0.3, 52u);
        auto slowL = fastL, slowR = fastR;
        NoiseLayer fast;
        LiteralGenerator slow;
        std::size_t start = 0;
        // Uneven block sizes make the fast form carry its phase and filters across block
        // boundaries.
        for (const int n : literal::varyingBlocks (total, 512))
        {
            fast.processSelfOscillating (fastL.data() + start, fastR.data() + start, n, p, 48000.0);
            slow.process (slowL.data() + start, slowR.data() + start, n, p, 48000.0);
            start += static_cast<std::size_t> (n);
        }
        EXPECT_LE (literal::largestDifference (fastL, slowL), 1e-9) << p.rate;
        EXPECT_LE (literal::largestDifference (fastR, slowR), 1e-9) << p.rate;
        // The phase must match exactly, because both forms add the same steps in the same order.
        EXPECT_EQ (fast.getPhase(), slow.phase);
    }
}
