#include "dsp/engines/AuroraProcessor.h"
#include "dsp/engines/ModulatedFdn.h"
#include "dsp/engines/VoidProcessor.h"
#include "dsp/literal/FdnLiteral.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

// The Aurora and Void engines share one algorithm with different constants, so most checks run over
// both through a typed fixture. Each model restates an engine's constants from its description;
// the expected values are derived from the models' constants, never read back from the engines.
using namespace fdn_literal;

namespace
{
// Runs the engine over whole buffers in blocks of the given size.
template <typename M, typename S>
void runInBlocks (typename M::Engine& e, std::vector<S>& l, std::vector<S>& r, int block)
{
    for (int start = 0; start < (int)l.size(); start += block)
        M::run (e, l.data() + start, r.data() + start, std::min (block, (int)l.size() - start));
}

std::vector<double> noiseSignal (size_t count, unsigned seed, double amplitude)
{
    std::mt19937 gen (seed);
    std::uniform_real_distribution<double> dist (-amplitude, amplitude);
    std::vector<double> v (count);
    for (auto& s : v)
        s = dist (gen);
    return v;
}

template <typename M>
class FdnEngine : public ::testing::Test
{
};
using Models = ::testing::Types<AuroraModel, VoidModel>;
TYPED_TEST_SUITE (FdnEngine, Models);
} // namespace

// An impulse reaches the output first through line 0, after len_0 samples (Void: one more). Until then
// the output is exactly the output noise. The first arrival is the diffused impulse g^4 (four
// all-passes, each passing -g at once) through one lowpass step a and the mix; the next sample shows
// the lowpass pole 1 - a. Together they pin the line length, feedback gain and corner frequency.
TYPED_TEST (FdnEngine, FirstArrivalMatchesHandValues)
{
    using M = TypeParam;
    for (const ArrivalCase& c : M::arrivals())
    {
        SCOPED_TRACE (::testing::Message()
                      << "rate " << c.rate << " size " << c.size << " decay " << c.decay);
        typename M::Engine engine;
        engine.prepare (c.rate);
        engine.setParams (toParams<M> ({c.decay, c.darkness, c.size, 0.0}));
        const int onset = c.firstLineLen + M::inputDelay;
        std::vector<double> l (static_cast<size_t> (onset + 2)), r (l.size());
        l[0] = r[0] = 1.0;
        M::run (engine, l.data(), r.data(), (int)l.size());

        uint32_t nl = M::seedL, nr = M::seedR;
        std::vector<double> wetL, wetR;
        for (size_t i = 0; i < l.size(); ++i)
        {
            const double noiseL = noiseOf (stepNoise (nl)), noiseR = noiseOf (stepNoise (nr));
            if ((int)i < onset)
            {
                ASSERT_EQ (l[i], noiseL) << i;
                ASSERT_EQ (r[i], noiseR) << i;
            }
            wetL.push_back (l[i] - noiseL);
            wetR.push_back (r[i] - noiseR);
        }
        const double a = 1.0 - std::exp (-2.0 * M_PI * c.cornerHz / c.rate);
        const double lp = a * std::pow (M::apGain, 4);
        EXPECT_NEAR (wetL[onset], M::firstLeft * c.gain * lp, 1e-12 * lp);
        EXPECT_NEAR (wetR[onset], M::firstRight * c.gain * lp, 1e-12 * lp);
        EXPECT_NEAR (wetL[onset + 1], (1.0 - a) * wetL[onset], 1e-12 * lp);
    }
}

// The engine against the literal transcription. Without tap movement the angle-addition LFO is not
// involved and the results must agree to the bit, also at 192 kHz where the line limit binds (the
// headroom for the swing is zero then). With movement, the sine of each tap is formed by angle addition
// from a rotating sine/cosine pair and must stay within 1e-9 of eight separate sine calls.
TYPED_TEST (FdnEngine, MatchesLiteralTranscription)
{
    using M = TypeParam;
    struct Case
    {
        double rate, size, depth;
        bool roomForSwing, automate;
        double tolerance;
    };
    const Case cases[] = {
        {44100.0, 0.0, 0.0, false, false, 0.0},  {48000.0, 1.0, 0.0, false, false, 0.0},
        {96000.0, 0.5, 0.0, false, false, 0.0},  {192000.0, 1.0, 0.0, false, false, 0.0},
        {48000.0, 1.0, 1.0, false, false, 1e-9}, {96000.0, 0.3, 0.5, false, false, 1e-9},
        {44100.0, 0.7, 0.5, false, true, 1e-9},  {192000.0, 1.0, 1.0, true, false, 1e-9},
    };
    const int blockSizes[] = {512, 1, 37, 480, 64, 1000};
    for (const Case& c : cases)
    {
        SCOPED_TRACE (::testing::Message()
                      << "rate " << c.rate << " size " << c.size << " depth " << c.depth);
        const auto length = static_cast<size_t> (c.rate * 1.5);
        std::vector<double> l = noiseSignal (length, 1, 1.0), r = noiseSignal (length, 2, 1.0);
        std::fill (l.begin() + (long)length / 2, l.end(), 0.0); // second half: the tail alone
        std::fill (r.begin() + (long)length / 2, r.end(), 0.0);
        std::vector<double> refL = l, refR = r;

        typename M::Engine engine;
        engine.prepare (c.rate);
        LiteralNetwork<M> literal (c.rate, c.roomForSwing);
        std::mt19937 gen (7);
        std::uniform_real_distribution<double> unit (-0.1, 1.1);
        size_t start = 0;
        for (int b = 0; start < length; ++b)
        {
            const auto n = std::min (length - start, (size_t)blockSizes[b % 6]);
            Settings wanted{1.0, 0.0, c.size, c.depth};
            if (c.automate)
                wanted = {unit (gen), unit (gen), unit (gen), unit (gen)};
            const auto params = toParams<M> (wanted);
            engine.setParams (params);
            M::run (engine, l.data() + start, r.data() + start, (int)n);
            literal.run (params, refL.data() + start, refR.data() + start, (int)n);
            start += n;
        }
        double worst = 0.0;
        for (size_t i = 0; i < length; ++i)
            worst = std::max ({worst, std::fabs (l[i] - refL[i]), std::fabs (r[i] - refR[i])});
        EXPECT_LE (worst, c.tolerance);
    }
}

// The 32-bit path computes in double and rounds only the result, output noise included.
TYPED_TEST (FdnEngine, FloatPathRoundsTheDoublePath)
{
    using M = TypeParam;
    const std::vector<double> noise = noiseSignal (48000, 3, 1.0);
    std::vector<float> fl (noise.begin(), noise.end()), fr (noise.rbegin(), noise.rend());
    std::vector<double> dl (fl.begin(), fl.end()), dr (fr.begin(), fr.end());
    typename M::Engine single, twice;
    single.prepare (48000.0);
    twice.prepare (48000.0);
    single.setParams (toParams<M> ({0.8, 0.3, 0.9, 0.6}));
    twice.setParams (toParams<M> ({0.8, 0.3, 0.9, 0.6}));
    runInBlocks<M> (single, fl, fr, 256);
    runInBlocks<M> (twice, dl, dr, 256);
    for (size_t i = 0; i < fl.size(); ++i)
    {
        ASSERT_EQ (fl[i], (float)dl[i]) << i;
        ASSERT_EQ (fr[i], (float)dr[i]) << i;
    }
}

// Without detune the taps stand still, so the network is time-invariant: a later impulse gives the same
// response, shifted. With detune the taps move and the two responses differ.
TYPED_TEST (FdnEngine, DetuneZeroGivesFixedDelays)
{
    using M = TypeParam;
    constexpr int shift = 1234, length = 48000;
    for (const double depth : {0.0, 1.0})
    {
        std::array<std::vector<double>, 2> wet;
        for (int run = 0; run < 2; ++run)
        {
            typename M::Engine engine;
            engine.prepare (48000.0);
            engine.setParams (toParams<M> ({0.9, 0.2, 0.6, depth}));
            std::vector<double> l (length + shift), r (l.size());
            l[run * shift] = r[run * shift] = 1.0;
            M::run (engine, l.data(), r.data(), (int)l.size());
            uint32_t nl = M::seedL;
            for (size_t i = 0; i < l.size(); ++i)
                l[i] -= noiseOf (stepNoise (nl));
            wet[run].assign (l.begin() + run * shift, l.begin() + run * shift + length);
        }
        double worst = 0.0;
        for (int i = 0; i < length; ++i)
            worst = std::max (worst, std::fabs (wet[0][i] - wet[1][i]));
        if (depth == 0.0)
            EXPECT_LT (worst, 1e-15);
        else
            EXPECT_GT (worst, 1e-4);
    }
}

// The first prepare replaces the construction noise states by the seeds; prepare empties the network
// (the tail is cut at once) but lets a running noise continue rather than restarting it.
TYPED_TEST (FdnEngine, PrepareCutsTheTailAndKeepsRunningNoise)
{
    using M = TypeParam;
    typename M::Engine engine;
    engine.prepare (44100.0);
    engine.setParams (toParams<M> ({1.0, 0.0, 1.0, 0.5}));
    std::vector<double> l (4096, 0.0), r (l.size(), 0.0);
    M::run (engine, l.data(), r.data(), (int)l.size());
    uint32_t nl = M::seedL, nr = M::seedR;
    for (size_t i = 0; i < l.size(); ++i)
    {
        ASSERT_EQ (l[i], noiseOf (stepNoise (nl))) << i;
        ASSERT_EQ (r[i], noiseOf (stepNoise (nr))) << i;
    }

    std::vector<double> loudL = noiseSignal (44100, 4, 1.0), loudR = noiseSignal (44100, 5, 1.0);
    runInBlocks<M> (engine, loudL, loudR, 512);
    for (size_t i = 0; i < loudL.size(); ++i)
        stepNoise (nl), stepNoise (nr);
    std::vector<double> tailL (4096, 0.0), tailR (tailL.size(), 0.0);
    M::run (engine, tailL.data(), tailR.data(), 64);
    EXPECT_GT (std::fabs (tailL[63]) + std::fabs (tailR[63]), 1e-3); // the tail is there before prepare
    for (int i = 0; i < 64; ++i)
        stepNoise (nl), stepNoise (nr);

    engine.prepare (48000.0);
    std::fill (tailL.begin(), tailL.end(), 0.0);
    std::fill (tailR.begin(), tailR.end(), 0.0);
    M::run (engine, tailL.data(), tailR.data(), (int)tailL.size());
    for (size_t i = 0; i < tailL.size(); ++i)
    {
        ASSERT_EQ (tailL[i], noiseOf (stepNoise (nl))) << i;
        ASSERT_EQ (tailR[i], noiseOf (stepNoise (nr))) << i;
    }
}

// Lines are limited so that length + swing stays within lineSize - 1 samples. Hand values, line 7 at
// size 1 unless noted: where the old limit of lineSize - 1 did not bind the length is unchanged.
TEST (ModulatedFdn, LineLengthLeavesRoomForTheSwing)
{
    struct Case
    {
        double h;
        int base;
        double rate;
        int lineSize;
        double depth; // samples
        int expected;
    };
    const Case cases[] = {
        {1.0, 6379, 96000.0, 16384, 14.0 * 96000 / 44100, 13886},    // 13886.26, room to spare
        {1.0, 6379, 192000.0, 16384, 0.0, 16383},                    // 27772.5, no swing
        {1.0, 6379, 192000.0, 16384, 14.0 * 192000 / 44100, 16322},  // D 60.95 -> 61
        {1.0, 6379, 176400.0, 16384, 28.0, 16355},                   // half detune, D exactly 28
        {1.0, 6379, 384000.0, 16384, 14.0 * 384000 / 44100, 16261},  // D 121.9 -> 122
        {1.0, 14867, 96000.0, 40960, 28.0 * 96000 / 44100, 32364},   // 32363.54
        {1.0, 14867, 192000.0, 40960, 28.0 * 192000 / 44100, 40837}, // D 121.9 -> 122
        {0.7, 2999, 8000.0, 16384, 14.0 * 8000 / 44100, 381},        // 380.83
        {0.7, 2999, 22050.0, 16384, 7.0, 1050},                      // 1049.65
        {0.75, 6367, 22050.0, 40960, 0.0, 2388},                     // 2387.625, half rounds up
        {0.7, 2999, 10.0, 16384, 0.0, 2},                            // absurd rate: lower limit
        {1.0, 6379, 1e12, 16384, 0.0, 16383},                        // far beyond int range
    };
    for (const Case& c : cases)
    {
        const int len = fdn::lineLength (c.h, c.base, c.rate / 44100.0, c.lineSize, c.depth);
        EXPECT_EQ (len, c.expected) << c.base << " at " << c.rate;
        EXPECT_LE (len + c.depth, c.lineSize - 1);
    }
}

// At 192 kHz with full size and detune the longest lines hit the buffer limit. An impulse
// must still take at least the shortest line's length minus the swing to come back; reading past the
// write head would return it within a few dozen samples, as the literal transcription with the plain
// limit shows.
TYPED_TEST (FdnEngine, HighRatesNeverReadPastTheWriteHead)
{
    using M = TypeParam;
    {
        const double rate = 192000.0;
        const double ratio = rate / 44100.0;
        const int quiet =
            (int)std::round (M::lineBase[0] * ratio) - (int)std::ceil (M::depthAtFull * ratio) - 1;
        std::vector<double> l (static_cast<size_t> (quiet + M::inputDelay)), r (l.size());
        l[0] = r[0] = 1.0;
        std::vector<double> refL = l, refR = r;
        typename M::Engine engine;
        engine.prepare (rate);
        engine.setParams (toParams<M> ({1.0, 0.0, 1.0, 1.0}));
        runInBlocks<M> (engine, l, r, 512);
        LiteralNetwork<M> plainLimit (rate, false);
        plainLimit.run (toParams<M> ({1.0, 0.0, 1.0, 1.0}), refL.data(), refR.data(), (int)refL.size());
        double engineEarly = 0.0, plainEarly = 0.0;
        for (size_t i = 0; i < l.size(); ++i)
        {
            engineEarly = std::max ({engineEarly, std::fabs (l[i]), std::fabs (r[i])});
            plainEarly = std::max ({plainEarly, std::fabs (refL[i]), std::fabs (refR[i])});
        }
        EXPECT_LT (engineEarly, 1e-9); // output noise only
        EXPECT_GT (plainEarly, 1e-3);
    }
}

// A minute of full-scale independent noise on both channels at the longest, brightest, most modulated
// setting: the output stays finite and well bounded in both sample types, and is not silent.
template <typename M, typename S>
void checkBoundedUnderNoise()
{
    constexpr double rate = 48000.0;
    typename M::Engine engine;
    engine.prepare (rate);
    engine.setParams (toParams<M> ({1.0, 0.0, 1.0, 1.0}));
    std::mt19937 gen (11);
    std::uniform_real_distribution<double> dist (-1.0, 1.0);
    std::vector<S> l (512), r (512);
    double peak = 0.0, energy = 0.0;
    for (int block = 0; block < (int)(60 * rate) / 512; ++block)
    {
        for (size_t i = 0; i < l.size(); ++i)
            l[i] = (S)dist (gen), r[i] = (S)dist (gen);
        M::run (engine, l.data(), r.data(), 512);
        for (size_t i = 0; i < l.size(); ++i)
        {
            ASSERT_TRUE (std::isfinite (l[i]) && std::isfinite (r[i])) << "block " << block;
            peak = std::max ({peak, std::fabs ((double)l[i]), std::fabs ((double)r[i])});
            energy += (double)l[i] * l[i];
        }
    }
    EXPECT_LT (peak, 16.0);
    EXPECT_GT (energy / (60 * rate), 0.01);
}

TYPED_TEST (FdnEngine, FiniteAndBoundedForAMinuteOfFullScaleNoise)
{
    checkBoundedUnderNoise<TypeParam, float>();
    checkBoundedUnderNoise<TypeParam, double>();
}
