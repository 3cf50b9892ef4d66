#include "dsp/literal/Signals.h"
#include "dsp/stages/Ducker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>
#include <xmmintrin.h>

// The ducker's fast form (its per-sample choices made by bit-mask selects
// instead of branches) against the formulas written out with branches: the
// same single-precision operations, so the same output to the bit.
namespace
{
struct LiteralDucker
{
    std::vector<double> dry[2] = {std::vector<double> (256, 0.0), std::vector<double> (256, 0.0)};
    std::vector<double> wet[2] = {std::vector<double> (256, 0.0), std::vector<double> (256, 0.0)};
    int w = 0;
    float envelope = 0.0f;

    void process (double* wetL, double* wetR, double* dryL, double* dryR, const double* sideL,
                  const double* sideR, int n, const DuckerParams& p, double rate)
    {
        const Ducker::Settings s = Ducker::settingsFor (p, rate);
        for (int k = 0; k < n; ++k)
        {
            dry[0][static_cast<size_t> (w)] = dryL[k];
            dry[1][static_cast<size_t> (w)] = dryR[k];
            wet[0][static_cast<size_t> (w)] = wetL[k];
            wet[1][static_cast<size_t> (w)] = wetR[k];
            const int next = (w + 1) % 256;
            float level = 0.0f;
            if (p.sidechain && sideL != nullptr)
            {
                level = static_cast<float> (std::max (std::fabs (sideL[k]), std::fabs (sideR[k])));
            }
            else
            {
                const auto d = static_cast<size_t> ((next + s.lookahead) % 256);
                level = static_cast<float> (std::max (std::fabs (dry[0][d]), std::fabs (dry[1][d])));
            }
            if (level > envelope)
                envelope += (level - envelope) * s.attackCoeff;
            else
                envelope += (level - envelope) * s.releaseCoeff;
            const float reduction = std::clamp (3.0f * envelope, 0.0f, 1.0f) * s.depth;
            const double gain = static_cast<double> (1.0f - reduction);
            dryL[k] = dry[0][static_cast<size_t> (next)];
            dryR[k] = dry[1][static_cast<size_t> (next)];
            wetL[k] = wet[0][static_cast<size_t> (next)] * gain;
            wetR[k] = wet[1][static_cast<size_t> (next)] * gain;
            w = next;
        }
    }
};
} // namespace

namespace
{
// Flushes subnormal results and inputs to zero while it lives, as the
// processor does for every block.
struct FlushingSubnormals
{
    const unsigned int saved = _mm_getcsr();
    FlushingSubnormals() { _mm_setcsr (saved | 0x8040u); }
    ~FlushingSubnormals() { _mm_setcsr (saved); }
};

struct EquivalenceCase
{
    std::size_t total; // samples; everything after the loud parts is silence
    std::size_t wetLoud, dryLoud, sideLoud;
    bool flushSubnormals;
};

void expectFastFormMatchesFormulas (const EquivalenceCase& c)
{
    const DuckerParams settings[] = {{0.5f, 0.15f, 0.35f, 0.5f, false},
                                     {1.0f, 0.0f, 1.0f, 1.0f, false},
                                     {0.8f, 0.3f, 0.1f, 0.0f, true},
                                     {0.7f, 0.0f, 0.0f, 0.0f, false},
                                     {0.7f, 0.0f, 0.0f, 1.0f, true}};
    const std::size_t total = c.total;
    const auto wetL = literal::noiseThenSilence (total, c.wetLoud, 0.7, 71u);
    const auto wetR = literal::noiseThenSilence (total, c.wetLoud, 0.7, 72u);
    const auto dryL = literal::noiseThenSilence (total, c.dryLoud, 0.9, 73u);
    const auto dryR = literal::noiseThenSilence (total, c.dryLoud, 0.2, 74u);
    const auto side = literal::noiseThenSilence (total, c.sideLoud, 0.6, 75u);
    std::optional<FlushingSubnormals> flushing;
    if (c.flushSubnormals)
        flushing.emplace();
    for (const auto& p : settings)
    {
        Ducker fast;
        fast.prepare (48000.0);
        LiteralDucker slow;
        auto fwL = wetL, fwR = wetR, fdL = dryL, fdR = dryR;
        auto swL = wetL, swR = wetR, sdL = dryL, sdR = dryR;
        std::size_t start = 0;
        for (const int n : literal::varyingBlocks (total, 512))
        {
            fast.process (fwL.data() + start, fwR.data() + start, fdL.data() + start, fdR.data() + start,
                          side.data() + start, side.data() + start, n, p);
            slow.process (swL.data() + start, swR.data() + start, sdL.data() + start, sdR.data() + start,
                          side.data() + start, side.data() + start, n, p, 48000.0);
            start += static_cast<std::size_t> (n);
        }
        EXPECT_EQ (fwL, swL) << p.amount;
        EXPECT_EQ (fwR, swR) << p.amount;
        EXPECT_EQ (fdL, sdL) << p.amount;
        EXPECT_EQ (fast.getEnvelope(), slow.envelope) << p.amount;
    }
}
} // namespace

// Loud and silent stretches, the silent ones long enough for the envelope to
// release until a release step no longer moves it (about 80 time constants
// with subnormals flushed, more without), so every way through a block is taken.
TEST (DuckerFastForm, MatchesTheFormulasToTheBit)
{
    const EquivalenceCase cases[] = {
        {50000, 40000, 30000, 45000, false},
        {50000, 40000, 30000, 45000, true},
        {400000, 300000, 20000, 25000, false},
        {400000, 300000, 20000, 25000, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.total << " samples, subnormals flushed: " << c.flushSubnormals);
        expectFastFormMatchesFormulas (c);
    }
}
