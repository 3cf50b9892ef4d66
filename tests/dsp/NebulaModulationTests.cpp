#include "dsp/NebulaTestSignals.h"
#include "dsp/engines/NebulaModulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace nebula_test;

TEST (NebulaModulationStage, ZeroDetuneIsANoOp)
{
    NebulaModulation untouched, reference;
    untouched.prepare (48000.0);
    reference.prepare (48000.0);
    std::vector<double> l (2000), r (2000);
    fillNoise (l, r, 2000, 4u);
    const auto l0 = l, r0 = r;
    untouched.process (l.data(), r.data(), 2000, 0.0f);
    EXPECT_EQ (l, l0);
    EXPECT_EQ (r, r0);

    // Nothing advanced: it continues like a stage that never ran.
    auto l2 = l0, r2 = r0;
    untouched.process (l.data(), r.data(), 2000, 0.3f);
    reference.process (l2.data(), r2.data(), 2000, 0.3f);
    EXPECT_EQ (l, l2);
    EXPECT_EQ (r, r2);
}

// From a fresh start (phase near 0) the left delay is 8 ms plus a little
// (sin of a small phase x depth), the right one 8 ms plus the full depth,
// since it runs a quarter period ahead: at 48 kHz and detune 0.5,
// 384 + 96 sin(~0.018) = ~385.7 and 384 + 96 cos(~0.022) = ~480.
TEST (NebulaModulationStage, DetuneAddsTheCentreDelay)
{
    NebulaModulation stage;
    stage.prepare (48000.0);
    std::vector<double> l (1000, 0.0), r (1000, 0.0);
    l[0] = r[0] = 1.0;
    stage.process (l.data(), r.data(), 1000, 0.5f);

    const auto [delayL, gainL] = delayAndGain (l, 0);
    const auto [delayR, gainR] = delayAndGain (r, 0);
    EXPECT_NEAR (gainL, 1.0, 0.01); // the sweep moves a little while the impulse passes
    EXPECT_NEAR (gainR, 1.0, 0.01);
    EXPECT_NEAR (delayL, 384.0 + 96.0 * std::sin (386 * 2.199114857512855 / 48000.0), 0.05);
    EXPECT_NEAR (delayR, 384.0 + 96.0 * std::cos (481 * 2.199114857512855 / 48000.0), 0.05);
    EXPECT_EQ (peakOf (l, 0, 384), 0.0);
}

// The stage as written out, with its fixed ring of 4096.
struct LiteralModulation
{
    std::vector<double> bl = std::vector<double> (4096, 0.0), br = std::vector<double> (4096, 0.0);
    int w = 0;
    double phase = 0.0;
    void process (double* l, double* r, int n, double detune, double sr)
    {
        const double depth = 0.004 * std::min (detune, 1.0) * sr, centre = 0.008 * sr;
        for (int i = 0; i < n; ++i)
        {
            phase += 2.199114857512855 / sr;
            if (phase > 2 * pi)
                phase -= 2 * pi;
            bl[static_cast<std::size_t> (w)] = l[i];
            br[static_cast<std::size_t> (w)] = r[i];
            double pos[2] = {w - centre - std::sin (phase) * depth,
                             w - centre - std::sin (phase + pi / 2) * depth};
            const std::vector<double>* rings[2] = {&bl, &br};
            double* outs[2] = {&l[i], &r[i]};
            for (int c = 0; c < 2; ++c)
            {
                if (pos[c] < 0)
                    pos[c] += 4096;
                const int i0 = static_cast<int> (pos[c]);
                const double f = pos[c] - i0;
                *outs[c] = (*rings[c])[static_cast<std::size_t> (i0 % 4096)] * (1 - f) +
                           (*rings[c])[static_cast<std::size_t> ((i0 + 1) % 4096)] * f;
            }
            w = (w + 1) % 4096;
        }
    }
};

// The stage evaluates one sine/cosine pair inline for both taps; against the
// library's two sines the tap positions move by well under 1e-12 samples.
TEST (NebulaModulationStage, UpTo341kHzMatchesTheFixedRing)
{
    for (const double rate : {44100.0, 48000.0, 192000.0, 341000.0})
    {
        NebulaModulation stage;
        LiteralModulation literal;
        stage.prepare (rate);
        std::vector<double> l (30000), r (30000);
        fillNoise (l, r, l.size(), 21u);
        auto l2 = l, r2 = r;
        for (std::size_t start = 0; start < l.size(); start += 500)
        {
            stage.process (l.data() + start, r.data() + start, 500, 1.0f);
            literal.process (l2.data() + start, r2.data() + start, 500, 1.0, rate);
        }
        for (std::size_t i = 0; i < l.size(); ++i)
        {
            ASSERT_NEAR (l[i], l2[i], 1e-12) << rate << " " << i;
            ASSERT_NEAR (r[i], r2[i], 1e-12) << rate << " " << i;
        }
    }
}

// At 384 kHz the delay reaches 0.012 x 384000 = 4608 samples, more than a ring
// of 4096 holds. An impulse sent when the left sweep is at its deepest (a
// quarter of the 0.35 Hz period in) must come out 4608 samples later, not
// 4096 earlier.
TEST (NebulaModulationStage, DeepSweepAbove341kHzKeepsItsDelay)
{
    constexpr double rate = 384000.0;
    NebulaModulation stage;
    stage.prepare (rate);
    const auto quarter = static_cast<std::size_t> (std::lround (pi / 2 / (2.199114857512855 / rate))) - 1;
    std::vector<double> l (quarter + 6000, 0.0), r (quarter + 6000, 0.0);
    l[quarter] = 1.0;
    for (std::size_t start = 0; start < l.size(); start += 512)
        stage.process (l.data() + start, r.data() + start,
                       static_cast<int> (std::min<std::size_t> (512, l.size() - start)), 1.0f);

    EXPECT_EQ (peakOf (l, quarter, quarter + 4600), 0.0);
    const auto [delay, gain] = delayAndGain (l, quarter);
    EXPECT_NEAR (gain, 1.0, 1e-3);
    EXPECT_NEAR (delay, 4608.0, 1.0);
}
