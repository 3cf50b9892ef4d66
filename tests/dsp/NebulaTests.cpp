#include "dsp/NebulaTestSignals.h"
#include "dsp/engines/NebulaProcessor.h"
#include "dsp/engines/NebulaSinc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace nebula_test;

// ---------------------------------------------------------------------------
// Parameter push

TEST (NebulaParams, LengthsFollowTheSize)
{
    struct Case
    {
        float bigness;
        int line0, line5, line24;
    };
    // lround(c x base), halves away from zero; c = 0.5 below 0.5 and 1 above 1.
    const Case cases[] = {
        {0.0f, 429, 187, 577},  // 428.5, 186.5, 576.5 round up
        {0.3f, 429, 187, 577},  // below 0.5 acts as 0.5
        {0.5f, 429, 187, 577},  //
        {0.75f, 643, 280, 865}, // 642.75, 279.75, 864.75
        {1.0f, 857, 373, 1153}, // full base lengths
        {1.5f, 857, 373, 1153}, // clamped to 1
    };
    for (const auto& c : cases)
    {
        const auto p = NebulaProcessor::makeParams (0.25f, 0.6f, c.bigness);
        EXPECT_EQ (p.lengths[0], c.line0) << c.bigness;
        EXPECT_EQ (p.lengths[5], c.line5) << c.bigness;
        EXPECT_EQ (p.lengths[24], c.line24) << c.bigness;
        for (std::size_t k = 0; k < 25; ++k)
        {
            EXPECT_GE (p.lengths[k], 8);
            EXPECT_LE (p.lengths[k], NebulaProcessor::baseLengths[k]);
        }
        EXPECT_EQ (p.replace, 0.25f);
        EXPECT_EQ (p.brightness, 0.6f);
    }
    EXPECT_EQ (NebulaProcessor::makeParams (0.0f, 0.0f, 1.0f).lengths, NebulaProcessor::baseLengths);

    const auto fixed = NebulaProcessor::makeParams (0.0f, 0.0f, 1.0f);
    EXPECT_EQ (fixed.fixed0, 1.0f);
    EXPECT_EQ (fixed.fixed1, 0.5f);
    EXPECT_EQ (fixed.fixed2, 0.0f);
    EXPECT_EQ (fixed.fixed3, 1.0f);
}

// ---------------------------------------------------------------------------
// Impulse response pinned by hand

// 44.1 kHz: one internal step every second sample. Size 0.5 gives the lengths
// row 0: 429 717 799 895 994, row 1: 187 442 736 801 987, row 2: 96 199 471 742 832,
// row 3: 75 114 297 531 775, row 4: 69 84 157 321 577. A value written into a line
// is read len steps later, so the quickest left path (column 0 in every row) takes
// 429 + 187 + 96 + 75 + 69 = 856 steps and the quickest right path (row 4 in every
// column) 577 + 321 + 157 + 84 + 69 = 1208; the next paths are 15 (left) and 6
// (right) steps longer. Along these paths each of the four mixing stages
// multiplies by 3 (81 in all).
// Replace 0 means no feedback, and the sinc-filtered injection cannot reach the
// output before 2 x 856 steps, so the first arrivals are pure input layer:
// out = 0.5 x 0.0008 x 81 x A = 0.0324 A.
//
// A 1-sample first block of A makes step 1 at sample 0 with sum A; step 2 at
// sample 2 sums (A + 0) from sample 1, so it also carries A. Step s is at sample
// 2 (s - 1); steps 857, 858 (samples 1712, 1714) output 0.0324 A on the left,
// steps 1209, 1210 (samples 2416, 2418) on the right. Between steps the output
// is (h1 + h2) / 8 at a step (X = 0) and (h1 + h0) / 8 one sample later (X = 1).
TEST (NebulaImpulse, FirstArrivalsMatchHandCalculation)
{
    constexpr double a = 1000.0; // large against the near-silence substitute
    auto engine = makeEngine (44100.0, 0.0f, 1.0f, 0.5f);
    Stereo out (3001);
    out.left[0] = out.right[0] = a;
    runAfterFirstSample (engine, out);

    const double h = 0.0324 * a / 8.0; // 0.00405 A
    struct Pin
    {
        int firstSample;
        const std::vector<double>* channel;
    };
    for (const Pin& pin : {Pin{1713, &out.left}, Pin{2417, &out.right}})
    {
        const auto& y = *pin.channel;
        const auto at = [&] (int sample) { return y[static_cast<std::size_t> (sample)]; };
        EXPECT_LT (peakOf (y, 0, static_cast<std::size_t> (pin.firstSample)), 1e-9 * a);
        const double expected[] = {h, h, 2 * h, 2 * h, h, h, 0.0};
        for (int k = 0; k < 7; ++k)
            EXPECT_NEAR (at (pin.firstSample + k), expected[k], 1e-9 * a) << pin.firstSample + k;
    }
}

// The sinc path is the only thing that depends on brightness at replace 0. Its
// first contribution: lnet = 0.0648 A at step 857 is stored in the history at
// step 858 and taken by tap 1 at step 859 (y = g t_1 lnet, with
// g = sqrt(omega) / 4 and t_1 = sin(35 omega) / (35 omega)); it enters the
// feedback layer there and needs 856 steps to step 1715 (sample 3428), giving
// 0.0008 x 81 x y, first heard at sample 3429 as h0 / 8.
TEST (NebulaImpulse, SincInjectionArrivesAfterTwoPasses)
{
    constexpr double a = 1000.0;
    auto brightEngine = makeEngine (44100.0, 0.0f, 1.0f, 0.5f);
    auto darkEngine = makeEngine (44100.0, 0.0f, 0.0f, 0.5f); // omega at its floor of 0.5
    Stereo bright (3500), dark (3500);
    bright.left[0] = bright.right[0] = a;
    dark.left[0] = dark.right[0] = a;
    runAfterFirstSample (brightEngine, bright);
    runAfterFirstSample (darkEngine, dark);

    for (std::size_t i = 0; i < 3429; ++i)
        ASSERT_EQ (bright.left[i], dark.left[i]) << i;

    const auto firstTap = [] (double omega)
    { return std::sqrt (omega) * 0.25 * std::sin (35 * omega) / (35 * omega); };
    const double lnet = 0.0008 * 81 * a;
    const double expected = 0.0008 * 81 * lnet * (firstTap (pi / 2) - firstTap (0.5)) / 8.0;
    EXPECT_NEAR (bright.left[3429] - dark.left[3429], expected, 1e-12 * a);
    EXPECT_GT (std::fabs (expected), 1e-3);
}

// The channels meet only through the first feedback line of each grid. A left
// impulse (small, so the level term hardly trims the feedback) reaches the left
// feedback layer's last row at step 1715 (previous test) as 81 y, y = g t_1 x
// 0.0648 A, and leaves it as fb5 = Ma_0 = 3 x 81 y. At step 1716 that enters the
// right grid at row 0 of column 4 scaled by the feedback gain 0.000321; the
// quickest way from there to column 0 is 994 + 321 + 157 + 84 + 69 = 1625 steps
// (row 4 after the first stage, so -2 x 3 x 3 x 3), i.e. step 3341, sample 6680,
// heard at sample 6681 as 0.0008 x U / 8. Without feedback nothing crosses.
TEST (NebulaImpulse, LeftReachesRightOnlyThroughTheCrossedFeedbackLine)
{
    for (const float replace : {1.0f, 0.0f})
    {
        auto withImpulse = makeEngine (44100.0, replace, 1.0f, 0.5f);
        auto silent = makeEngine (44100.0, replace, 1.0f, 0.5f);
        Stereo a (7000), b (7000);
        a.left[0] = 1.0;
        runAfterFirstSample (withImpulse, a);
        runAfterFirstSample (silent, b);
        for (std::size_t i = 0; i < (replace > 0.0f ? 6681u : 7000u); ++i)
            ASSERT_EQ (a.right[i], b.right[i]) << i;
        if (replace > 0.0f)
        {
            const double y = std::sqrt (pi / 2) * 0.25 * std::sin (35 * pi / 2) / (35 * pi / 2) * 0.0648;
            const double u = -54.0 * 243.0 * y * 0.000321;
            EXPECT_NEAR (a.right[6681] - b.right[6681], 0.0008 * u / 8, 0.01 * std::fabs (0.0008 * u / 8));
        }
    }
}

// After prepare the step size glides up from 0 across the first block:
// step = (1 - r / N) x 1 + (r / N) x 0 = (i + 1) / N, in real division. The
// impulse's two sums are then A / N and 2A / N, and the step times follow the
// phase rule (step when the phase exceeds 1 strictly, then restart at 0).
TEST (NebulaImpulse, FirstBlockGlidesTheStepSize)
{
    constexpr int n = 512;
    constexpr double a = 1000.0;
    auto engine = makeEngine (44100.0, 0.0f, 1.0f, 0.5f);
    Stereo out (6000);
    out.left[0] = out.right[0] = a;
    run (engine, out.left, out.right, n);

    std::vector<int> stepSamples;
    double phase = 1.0;
    for (int i = 0; i < 6000; ++i)
    {
        phase += i < n ? (1.0 - static_cast<double> (n - 1 - i) / n) : 1.0;
        if (phase > 1.0)
        {
            stepSamples.push_back (i);
            phase = 0.0;
        }
    }
    ASSERT_GT (stepSamples.size(), 858u);
    const int s857 = stepSamples[856];
    EXPECT_EQ (stepSamples[1], 31); // 2/512 + ... + 32/512 first exceeds 1 at sample 31

    const double h857 = 0.0324 * a / n, h858 = 0.0324 * 2 * a / n;
    const auto at = [&] (int i) { return out.left[static_cast<std::size_t> (i)]; };
    EXPECT_LT (peakOf (out.left, 0, static_cast<std::size_t> (s857 + 1)), 1e-9 * a);
    EXPECT_NEAR (at (s857 + 1), h857 / 8, 1e-9 * a);
    EXPECT_NEAR (at (s857 + 2), h857 / 8, 1e-9 * a);
    EXPECT_NEAR (at (s857 + 3), (h857 + h858) / 8, 1e-9 * a);
}

// ---------------------------------------------------------------------------
// Feedback

// Without feedback the grid is linear, so the response to an impulse is the
// difference from the same engine fed silence. The input layer's longest path
// is the sum of the row maxima (8325 steps); the sinc adds up to 72 steps; the
// feedback layer's longest path is again 8325. After that (plus a margin for
// the fewer steps of the gliding first block) the response is over.
TEST (NebulaFeedback, NoFeedbackAtReplaceZeroLongTailOtherwise)
{
    constexpr std::size_t total = 40000;
    constexpr std::size_t endOfResponse = 2 * (2 + 8325 + 72 + 8325) + 500;
    for (const float replace : {0.0f, 0.5f})
    {
        auto withImpulse = makeEngine (44100.0, replace, 0.8f, 1.0f);
        auto silent = makeEngine (44100.0, replace, 0.8f, 1.0f);
        Stereo a (total), b (total);
        a.left[0] = a.right[0] = 1.0;
        run (withImpulse, a.left, a.right, 512);
        run (silent, b.left, b.right, 512);

        double early = 0.0, late = 0.0;
        for (std::size_t i = 0; i < total; ++i)
        {
            const double d =
                std::max (std::fabs (a.left[i] - b.left[i]), std::fabs (a.right[i] - b.right[i]));
            double& window = i < endOfResponse ? early : late;
            window = std::max (window, d);
        }
        EXPECT_GT (early, 1e-5) << replace;
        if (replace == 0.0f)
            EXPECT_LT (late, 1e-15);
        else
            EXPECT_GT (late, 1e-5);
    }
}

// The longest decay has a loop gain just above 1; the level-dependent feedback
// reduction must hold it, in either sample type, through a minute of
// full-scale noise, and the tail must settle rather than grow once the input
// stops.
TEST (NebulaFeedback, FullScaleNoiseStaysBoundedForAMinute)
{
    auto engineD = makeEngine (48000.0, 1.0f, 0.8f, 1.0f);
    auto engineF = makeEngine (48000.0, 1.0f, 0.8f, 1.0f);
    const auto d = secondPeaks<double> (engineD, 48000, 75, 60, 512);
    const auto f = secondPeaks<float> (engineF, 48000, 75, 60, 512);
    EXPECT_LT (maxOf (d, 0, 75), 6.0); // finite as well
    EXPECT_LT (maxOf (f, 0, 75), 6.0);
    EXPECT_GT (maxOf (d, 50, 60), 0.5);
    EXPECT_LE (maxOf (d, 70, 75), maxOf (d, 60, 65));
}

// In blocks of one sample, where a block never holds two internal steps, the
// loop-level measure must still act: the decay-1 tail settles instead of
// creeping up without end.
TEST (NebulaFeedback, DecayOneBoundedOverThirtySecondsOfOneSampleBlocks)
{
    auto engine = makeEngine (48000.0, 1.0f, 1.0f, 0.5f);
    const auto peaks = secondPeaks<double> (engine, 48000, 30, 1, 1);
    const double afterInput = maxOf (peaks, 1, 5);
    const double end = maxOf (peaks, 25, 30);
    EXPECT_LT (afterInput, 6.0);
    EXPECT_LE (end, afterInput);
    EXPECT_GT (end, 0.01); // still ringing: decay 1 holds the tail
}

// Once the step size has settled, the output does not depend on how the host
// splits the signal into blocks.
TEST (NebulaFeedback, BlockSizeDoesNotChangeTheOutput)
{
    // Sample 0 alone so the step size starts settled; then the blocks differ.
    const auto play = [] (int blockSize)
    {
        auto engine = makeEngine (48000.0, 1.0f, 0.8f, 0.6f);
        Stereo s (48000);
        fillNoise (s.left, s.right, 12000, 3u);
        engine.process (s.left.data(), s.right.data(), 1);
        std::vector<double> l (s.left.begin() + 1, s.left.end()), r (s.right.begin() + 1, s.right.end());
        run (engine, l, r, blockSize);
        l.insert (l.end(), r.begin(), r.end());
        return l;
    };
    const auto reference = play (512);
    for (const int blockSize : {1, 2, 37})
        EXPECT_EQ (play (blockSize), reference) << blockSize;
}

// ---------------------------------------------------------------------------
// Reset

// A reset at a small size followed by a larger size must not bring back
// content written before the reset beyond the small lengths.
TEST (NebulaReset, PrepareClearsWholeLinesEvenAfterShrinking)
{
    auto engine = makeEngine (48000.0, 0.9f, 0.8f, 1.0f);
    Stereo loud (96000);
    fillNoise (loud.left, loud.right, loud.left.size(), 5u);
    run (engine, loud.left, loud.right, 512);

    engine.setParams (NebulaProcessor::makeParams (0.9f, 0.8f, 0.0f));
    engine.prepare (48000.0);
    Stereo quiet (48000);
    run (engine, quiet.left, quiet.right, 512);
    engine.setParams (NebulaProcessor::makeParams (0.9f, 0.8f, 1.0f));
    Stereo later (96000);
    run (engine, later.left, later.right, 512);
    EXPECT_LT (
        std::max (peakOf (later.left, 0, later.left.size()), peakOf (later.right, 0, later.right.size())),
        1e-5);
}

// ---------------------------------------------------------------------------
// Sinc filter

// The filter as written out: a ring of 32768 per channel, written at a position
// that runs downwards, taps 1..71 reading the places after it.
struct LiteralSinc
{
    std::vector<double> hl = std::vector<double> (32768, 0.0), hr = std::vector<double> (32768, 0.0);
    int p = 0;
    void filter (double omega, double l, double r, double& yl, double& yr)
    {
        if (p < 0 || p > 32767)
            p = 32767;
        hl[static_cast<std::size_t> (p)] = l;
        hr[static_cast<std::size_t> (p)] = r;
        yl = yr = 0.0;
        for (int j = 1; j <= 71; ++j)
        {
            const double t = j == 36 ? 1.0 : std::sin ((j - 36) * omega) / ((j - 36) * omega);
            yl += t * hl[static_cast<std::size_t> ((p + j) % 32768)];
            yr += t * hr[static_cast<std::size_t> ((p + j) % 32768)];
        }
        yl *= std::sqrt (omega) * 0.25;
        yr *= std::sqrt (omega) * 0.25;
        p = p - 1;
    }
};

// The fast filter pairs mirrored taps and splits the sum in two; only the
// rounding of the sums differs: far below 1e-13 for inputs within +-0.5.
TEST (NebulaSincFilter, MatchesTheRingFormulaAcrossWraps)
{
    NebulaSinc fast;
    LiteralSinc literal;
    uint32_t x = 99u;
    for (int call = 0; call < 70000; ++call)
    {
        const double omega = call < 40000 ? 0.5 : 1.2566370614359172;
        fast.setOmega (omega);
        x = xorshift32 (x);
        const double l = unitFromState (x) - 0.5;
        x = xorshift32 (x);
        const double r = unitFromState (x) - 0.5;
        double fl = 0, fr = 0, ll = 0, lr = 0;
        fast.filter (l, r, fl, fr);
        literal.filter (omega, l, r, ll, lr);
        ASSERT_NEAR (fl, ll, 1e-13) << call;
        ASSERT_NEAR (fr, lr, 1e-13) << call;
    }
}
