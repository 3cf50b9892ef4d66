#include "dsp/literal/Signals.h"
#include "dsp/literal/TussockLiteral.h"
#include "dsp/stages/TussockEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

// The pulse engine works in single precision, so its fast form keeps every
// single-precision operation of the formulas and only skips recomputing the
// VCF corner for an exponent it has just worked out: the output is the same
// to the bit.
TEST (TussockFastForm, MatchesTheFormulasToTheBit)
{
    struct Case
    {
        int wave, mode;
        float depth, shape, bias, spread, rateHz;
    };
    const Case cases[] = {
        {0, 1, 1.0f, 0.5f, 0.0f, 0.0f, 2.0f},   // triangle VCF, the chain's "every stage" setting
        {1, 1, 1.0f, 0.3f, 0.4f, 0.0f, 3.0f},   // square VCF: the smoother settles
        {1, 1, 0.7f, 0.6f, -0.5f, 0.5f, 5.0f},  // square VCF, channels apart
        {2, 0, 0.8f, 0.5f, 0.2f, 1.0f, 7.0f},   // saw up VCA
        {3, 1, 0.0f, 0.5f, 1.0f, 0.25f, 11.0f}, // saw down, no depth
        {0, 0, 1.0f, 0.1f, -1.0f, 0.0f, 0.5f},  // triangle VCA
    };
    const std::size_t total = 96000;
    const auto inL = literal::noiseThenSilence (total, 70000, 1.5, 41u);
    const auto inR = literal::noiseThenSilence (total, 70000, 1.5, 42u);
    for (const auto& c : cases)
    {
        tussock::Params params;
        params.wave = c.wave;
        params.mode = c.mode;
        params.depth = c.depth;
        params.shape = c.shape;
        params.bias = c.bias;
        params.spread = c.spread;
        params.rateHz = c.rateHz;

        TussockEngine fast;
        fast.prepare (48000.0);
        literal::Tussock slow (48000.0);
        std::vector<float> fastL (inL.begin(), inL.end()), fastR (inR.begin(), inR.end());
        auto slowL = fastL, slowR = fastR;
        std::size_t start = 0;
        for (const int n : literal::varyingBlocks (total, 512))
        {
            fast.process (fastL.data() + start, fastR.data() + start, n, params);
            slow.process (slowL.data() + start, slowR.data() + start, n, params);
            start += static_cast<std::size_t> (n);
        }
        EXPECT_EQ (fastL, slowL) << "wave " << c.wave << " mode " << c.mode;
        EXPECT_EQ (fastR, slowR) << "wave " << c.wave << " mode " << c.mode;
    }
}

// The VCF's corner takes 2^e from the library's exp2 where the formulas say
// pow (2, e): the library gives the same float for both (all 2^32 arguments
// checked off-line). Should a library differ, this says so before the
// pinned renders do: exponents from -8 to 8 (the engine's lie in 0..3), a
// prime stride through their bit patterns.
TEST (TussockFastForm, LibraryExp2IsItsPowerOfTwo)
{
    for (const uint32_t sign : {0u, 0x80000000u})
        for (uint32_t word = 0; word <= 0x41000000u; word += 211u)
        {
            float e;
            const uint32_t bits = sign | word;
            std::memcpy (&e, &bits, sizeof e);
            ASSERT_EQ (std::exp2 (e), std::pow (2.0f, e)) << std::hexfloat << e;
        }
}
