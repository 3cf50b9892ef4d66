#include "dsp/NebulaTestSignals.h"
#include "dsp/common/Xorshift.h"
#include "dsp/engines/NebulaProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// The two sample types of the Nebula output: the same 64-bit wet signal, with
// an exponent-scaled dither added only on the way into 32-bit buffers.
using namespace nebula_test;

TEST (NebulaOutput, FloatPathDithersDoublePathDoesNot)
{
    auto engineD = makeEngine (48000.0, 0.7f, 0.8f, 0.8f);
    auto engineF = makeEngine (48000.0, 0.7f, 0.8f, 0.8f);
    std::vector<double> dl (1000, 0.0), dr (1000, 0.0);
    std::vector<float> fl (1000, 0.0f), fr (1000, 0.0f);
    engineD.process (dl.data(), dr.data(), 1000);
    engineF.process (fl.data(), fr.data(), 1000);

    // Nothing has crossed the grid yet: the wet value is exactly 0, so the
    // double path is silent and the float path carries only the dither
    // (state - 2^31 + 1) x 5.5e-36 x 2^62, below 6e-8.
    EXPECT_EQ (peakOf (dl, 0, 1000), 0.0);
    EXPECT_EQ (peakOf (dr, 0, 1000), 0.0);
    EXPECT_LT (peakOf (fl, 0, 1000), 6e-8);
    EXPECT_GT (peakOf (fl, 0, 1000), 1e-8);
    EXPECT_NE (fl, fr);
    const auto negatives = std::count_if (fl.begin(), fl.end(), [] (float v) { return v < 0.0f; });
    EXPECT_GT (negatives, 300);
    EXPECT_LT (negatives, 700);
}

// The 64-bit path advances the noise states like the 32-bit path, so an engine
// that ran in double continues exactly like one that ran in float.
TEST (NebulaOutput, DoublePathAdvancesTheNoise)
{
    auto engineD = makeEngine (48000.0, 0.7f, 0.8f, 0.8f);
    auto engineF = makeEngine (48000.0, 0.7f, 0.8f, 0.8f);
    std::vector<double> dl (777, 0.0), dr (777, 0.0);
    std::vector<float> fl (777, 0.0f), fr (777, 0.0f);
    engineD.process (dl.data(), dr.data(), 777);
    engineF.process (fl.data(), fr.data(), 777);

    std::vector<float> al (6000), ar (6000);
    fillNoise (al, ar, 1000, 9u);
    auto bl = al, br = ar;
    run (engineD, al, ar, 512);
    run (engineF, bl, br, 512);
    EXPECT_EQ (al, bl);
    EXPECT_EQ (ar, br);
}

// Both sample types compute the same 64-bit wet value; a 32-bit buffer receives
// it plus (state - 2147483647) x 5.5e-36 x 2^(e + 62), with the state advanced
// once for this sample and e the binary exponent of the wet value rounded to
// float (as frexpf gives it). Predicted here sample for sample from the 64-bit
// run, over changing settings and into the tail, where near-silent input draws
// on the same noise states.
TEST (NebulaOutput, FloatOutputAddsExponentScaledNoiseOnly)
{
    const double rates[] = {44100.0, 96000.0};
    for (const double rate : rates)
    {
        SCOPED_TRACE (rate);
        const auto length = static_cast<std::size_t> (rate);
        std::vector<float> fl (length, 0.0f), fr (length, 0.0f);
        fillNoise (fl, fr, length / 2, 21u);
        std::vector<double> dl (fl.begin(), fl.end()), dr (fr.begin(), fr.end());

        auto engineF = makeEngine (rate, 0.7f, 0.8f, 0.8f);
        auto engineD = makeEngine (rate, 0.7f, 0.8f, 0.8f);
        const int blocks[] = {1, 480, 37, 1024, 2, 256};
        const float sizes[] = {1.0f, 0.5f, 0.9f, 0.6f, 0.75f, 1.0f};
        std::size_t start = 0;
        for (std::size_t b = 0; start < length; ++b)
        {
            const auto settings = NebulaProcessor::makeParams (0.9f, 0.6f, sizes[b % 6]);
            engineF.setParams (settings);
            engineD.setParams (settings);
            const int n =
                static_cast<int> (std::min (length - start, static_cast<std::size_t> (blocks[b % 6])));
            engineF.process (fl.data() + start, fr.data() + start, n);
            engineD.process (dl.data() + start, dr.data() + start, n);
            start += static_cast<std::size_t> (n);
        }

        uint32_t noise[2] = {2463534242u, 88675123u};
        int mismatches = 0, dithered = 0;
        for (std::size_t i = 0; i < length; ++i)
            for (std::size_t ch = 0; ch < 2; ++ch)
            {
                const double wet = ch == 0 ? dl[i] : dr[i];
                const float got = ch == 0 ? fl[i] : fr[i];
                noise[ch] = xorshift32 (noise[ch]);
                int e = 0;
                std::frexp (static_cast<float> (wet), &e);
                const auto want = static_cast<float> (wet + (static_cast<double> (noise[ch]) - 2147483647.0) *
                                                                5.5e-36 * std::ldexp (1.0, e + 62));
                if (got != want && mismatches++ < 5)
                    ADD_FAILURE() << "sample " << i << " channel " << ch << ": " << got << " instead of "
                                  << want;
                dithered += got != static_cast<float> (wet);
            }
        EXPECT_EQ (mismatches, 0);
        // The dither moves a good share of the samples to the neighbouring float.
        EXPECT_GT (dithered, static_cast<int> (length / 10));
    }
}
