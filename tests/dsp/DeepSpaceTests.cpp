#include "dsp/common/Xorshift.h"
#include "dsp/engines/DeepSpaceState.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace
{
constexpr uint32_t kSeedL = 2463534242u;
constexpr uint32_t kSeedR = 88675123u;
// Above the near-silence threshold (1.18e-23), so it is never replaced, yet far below any level
// the tests measure.
constexpr double kQuiet = 1.0e-20;
constexpr double kPi = 3.141592653589793;

template <typename Sample>
struct Stereo
{
    std::vector<Sample> left, right;
    explicit Stereo (size_t n, Sample fill = Sample (0))
        : left (n, fill)
        , right (n, fill)
    {
    }
};

// Runs the engine over a whole signal in blocks, in place.
template <typename Sample>
void run (DeepSpaceState& engine, Stereo<Sample>& io, const DeepSpaceParams& params, int blockSize = 512)
{
    const int total = static_cast<int> (io.left.size());
    for (int start = 0; start < total; start += blockSize)
    {
        const int n = std::min (blockSize, total - start);
        engine.processDeepSpace (io.left.data() + start, io.right.data() + start, n, params);
    }
}

// White noise of the given peak amplitude from a fixed seed, exactly representable in float.
template <typename Sample>
Stereo<Sample> whiteNoise (size_t n, double amplitude, uint32_t seed)
{
    Stereo<Sample> s (n);
    uint32_t x = seed;
    for (size_t i = 0; i < n; ++i)
    {
        x = xorshift32 (x);
        s.left[i] = static_cast<Sample> (static_cast<float> ((unitFromState (x) * 2.0 - 1.0) * amplitude));
        x = xorshift32 (x);
        s.right[i] = static_cast<Sample> (static_cast<float> ((unitFromState (x) * 2.0 - 1.0) * amplitude));
    }
    return s;
}

uint32_t advanceNoise (uint32_t x, int steps)
{
    for (int i = 0; i < steps; ++i)
        x = xorshift32 (x);
    return x;
}

double rms (const std::vector<double>& v, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += v[i] * v[i];
    return std::sqrt (sum / static_cast<double> (to - from));
}

DeepSpaceState preparedEngine (double sampleRate, uint32_t seedL = kSeedL, uint32_t seedR = kSeedR)
{
    DeepSpaceState engine;
    engine.seedNoise (seedL, seedR);
    engine.prepare (sampleRate);
    return engine;
}
} // namespace

TEST (DeepSpaceBlockValues, FollowTheParameterFormulas)
{
    struct Case
    {
        double sampleRate, replace, brightness, detune;
        double feedbackGain, inputGain, toneCoef, vibRate, stepSize;
    };
    const double half = 0.50001 * 0.50001; // (1.00001 - (1 - 0.5))^2
    const Case cases[] = {
        // Full decay freezes: the input gain is exactly 0. At 44.1 kHz the tone coefficient at full
        // brightness is 1.00001^2, slightly above 1, and stays so.
        {44100.0, 1.0, 1.0, 0.0, 0.125, 0.0, 1.00001 * 1.00001, 0.0, 1.0},
        {48000.0, 0.0, 0.5, 1.0, 0.0625, 0.6665, half / std::sqrt (48000.0 / 44100.0), 0.001, 1.0},
        {88200.0, 0.5, 0.5, 0.5, 0.09375, 0.33325, half / std::sqrt (2.0), 0.000125, 0.5},
        {96000.0, 0.5, 0.5, 0.5, 0.09375, 0.33325, half / std::sqrt (96000.0 / 44100.0), 0.000125, 0.5},
        {192000.0, 0.5, 0.5, 0.5, 0.09375, 0.33325, half / std::sqrt (192000.0 / 44100.0), 0.000125, 0.25},
        // Below 44.1 kHz the network still steps once per two samples; a coefficient that the
        // lower rate would push above 1 is held at 1.
        {8000.0, 0.5, 1.0, 0.5, 0.09375, 0.33325, 1.0, 0.000125, 1.0},
        {8000.0, 0.5, 0.5, 0.5, 0.09375, 0.33325, half / std::sqrt (8000.0 / 44100.0), 0.000125, 1.0},
        {1.0e8, 0.5, 0.5, 0.5, 0.09375, 0.33325, half / std::sqrt (1.0e8 / 44100.0), 0.000125, 0.0005},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sampleRate);
        const auto v = computeDeepSpaceBlockValues ({c.replace, c.brightness, c.detune, 0.5}, c.sampleRate);
        EXPECT_DOUBLE_EQ (v.feedbackGain, c.feedbackGain);
        EXPECT_NEAR (v.inputGain, c.inputGain, 1e-15);
        EXPECT_NEAR (v.toneCoef, c.toneCoef, 1e-14);
        EXPECT_DOUBLE_EQ (v.vibRate, c.vibRate);
        EXPECT_EQ (v.stepSize, c.stepSize);
        EXPECT_EQ (deepSpaceStepSize (c.sampleRate), c.stepSize);
    }
}

TEST (DeepSpaceBlockValues, LineLengthsFitTheirCapacities)
{
    // Size 0.1: trunc(base * 0.1).
    const std::array<int, kDeepSpaceLineCount> smallest{340, 182, 85,  33,  480, 290,
                                                        115, 46,  760, 421, 226, 159};
    // Size 1.87: trunc(base * 1.87).
    const std::array<int, kDeepSpaceLineCount> largest{6371, 3409, 1606,  618,  8977, 5439,
                                                       2156, 862,  14225, 7885, 4243, 2986};
    EXPECT_EQ (deepSpaceLineLengths (0.0), smallest);
    EXPECT_EQ (deepSpaceLineLengths (1.0), largest);

    // Every raw parameter value the tree can deliver (floats in 0..1) keeps a line's positions
    // 0..length within its capacity.
    for (int i = 0; i <= 1000; ++i)
    {
        const auto lengths = deepSpaceLineLengths (static_cast<double> (static_cast<float> (i / 1000.0)));
        for (size_t k = 0; k < lengths.size(); ++k)
            ASSERT_LT (lengths[k], kDeepSpaceLineCapacities[k]) << "line " << k << " at " << i;
    }
}

// Early impulse response, computed from the formulas: the vibrato tap (read modulo 257), the
// input lowpass, the trapezoid integration, the step rhythm, then the shortest network path
// 1d -> 2d -> 3d, which at size 0.1 is a pure delay of 33 + 46 + 159 = 238 steps with gain +1
// per stage (each line gets its own value minus the three others, still empty) and 1/8 into the
// output history. The same path carries each channel's stage-3 feedback (line d's value) into
// the other channel one step later. The next path (1c -> 2d -> 3d) arrives 52 steps after the
// shortest, so the first outputs depend on nothing else.
namespace
{
struct ArrivalCase
{
    const char* name;
    double sampleRate;
    double stepSize;
    bool viaReset;
    double detune;
    int impulseAt;
    double impulse[2];   // left, right; 0 leaves the channel quiet
    int firstNonZero[2]; // pinned first non-zero output sample, -1 when not pinned
};

constexpr int kNetworkDelaySteps = 238;

std::array<std::vector<double>, 2> expectedEarlyResponse (const ArrivalCase& c, const DeepSpaceParams& p,
                                                          int numSamples)
{
    const double feedbackGain = 0.0625 + 0.0625 * p.replace;
    const double gain = (1.0 - 8.0 * feedbackGain) * 1.333;
    const double open = 1.00001 - (1.0 - p.brightness);
    const double tone = open * open / std::sqrt (c.sampleRate / 44100.0);
    const double vibRate = c.detune * c.detune * c.detune * 0.001;
    const double s = c.stepSize;
    const size_t length = static_cast<size_t> (numSamples);

    // The write counter starts at 1: the impulse lands at position (impulseAt + 1) mod 257 and
    // stays there for 257 samples. After sample n's write the counter is (n + 2) mod 257.
    std::array<std::vector<double>, 2> u{std::vector<double> (length), std::vector<double> (length)};
    const int position = (c.impulseAt + 1) % 257;
    double phase = 3.0, speed = 429496.7295;
    uint32_t noise = kSeedL;
    for (int n = 0; n < std::min (numSamples, c.impulseAt + 257); ++n)
    {
        const double next = phase + vibRate * speed;
        if (next > 2.0 * kPi)
        {
            phase = 0.0;
            speed = 0.4294967295 + noise * 6.18e-11;
        }
        else
        {
            phase = next;
        }
        noise = xorshift32 (noise);
        for (size_t ch = 0; ch < 2; ++ch)
        {
            const double pos = (std::sin (phase + (ch == 1 ? kPi / 2.0 : 0.0)) + 1.0) * 127.0;
            const int j = (n + 2) % 257 + static_cast<int> (pos);
            const double frac = pos - std::floor (pos);
            if (n < c.impulseAt)
                continue;
            if (j % 257 == position)
                u[ch][static_cast<size_t> (n)] += gain * c.impulse[ch] * (1.0 - frac);
            if ((j + 1) % 257 == position)
                u[ch][static_cast<size_t> (n)] += gain * c.impulse[ch] * frac;
        }
    }

    std::array<std::vector<double>, 2> out{std::vector<double> (length), std::vector<double> (length)};
    std::array<std::vector<double>, 2> rev;
    double stepPhase = c.viaReset ? 0.0 : 1.0;
    double lp[2] = {}, sum[2] = {}, prevSum[2] = {}, h0[2] = {}, h1[2] = {}, h2[2] = {}, outLP[2] = {};
    for (size_t n = 0; n < length; ++n)
    {
        stepPhase += s;
        const bool step = stepPhase > 1.0;
        if (step)
            stepPhase = 0.0;
        for (size_t ch = 0; ch < 2; ++ch)
        {
            const double newLP = lp[ch] * (1.0 - tone) + u[ch][n] * tone;
            sum[ch] += (lp[ch] + newLP) * s;
            lp[ch] = newLP;
            if (!step)
                continue;
            rev[ch].push_back (sum[ch] + prevSum[ch]);
            prevSum[ch] = sum[ch];
            sum[ch] = 0.0;
        }
        for (size_t ch = 0; step && ch < 2; ++ch)
        {
            const size_t k = rev[ch].size() - 1, d = kNetworkDelaySteps;
            const double own = k >= d ? rev[ch][k - d] : 0.0;
            const double crossed = k >= 2 * d + 1 ? feedbackGain * rev[1 - ch][k - 2 * d - 1] : 0.0;
            h2[ch] = h1[ch];
            h1[ch] = h0[ch];
            h0[ch] = (own + crossed) * 0.125;
        }
        const double x = stepPhase;
        for (size_t ch = 0; ch < 2; ++ch)
        {
            const double cb = h2[ch] * (1.0 - x) + h1[ch] * x;
            const double ba = h1[ch] * (1.0 - x) + h0[ch] * x;
            const double wet = (h1[ch] + cb * (1.0 - x) + ba * x) * 0.125;
            outLP[ch] = outLP[ch] * (1.0 - tone) + wet * tone;
            out[ch][n] = outLP[ch];
        }
    }
    return out;
}

int firstNonZero (const std::vector<double>& v)
{
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] != 0.0)
            return static_cast<int> (i);
    return -1;
}
} // namespace

TEST (DeepSpaceState, EarlyImpulseResponseMatchesTheFormulas)
{
    // At detune 0 the taps rest at (sin 3 + 1) * 127 = 144.92 (left) and (cos 3 + 1) * 127 = 1.27
    // (right): an impulse at sample 0 leaves the vibrato delay at samples 111/112 and 254/255. The
    // network then steps every 2nd (44.1 kHz), 3rd (96 kHz) or 5th (192 kHz) sample, on even
    // samples after prepare and odd ones after a reset. An impulse at sample 256 sits at position
    // 0 and is read as the wrapped second value of position 256. With detune 0.5 the first sample
    // wraps the phase to 0 and draws a new speed from the left noise state. An impulse in one channel
    // reaches the other through the feedback 239 steps after it reaches its own output.
    const ArrivalCase cases[] = {
        {"44k1", 44100.0, 1.0, false, 0.0, 0, {1.0, -0.5}, {589, 731}},
        {"44k1 reset", 44100.0, 1.0, true, 0.0, 0, {1.0, -0.5}, {588, 732}},
        {"96k", 96000.0, 0.5, false, 0.0, 0, {1.0, -0.5}, {826, 970}},
        {"192k", 192000.0, 0.25, false, 0.0, 0, {1.0, -0.5}, {1306, 1446}},
        {"wrapped read", 44100.0, 1.0, false, 0.0, 256, {1.0, -0.5}, {845, 987}},
        {"detune", 44100.0, 1.0, false, 0.5, 0, {1.0, -0.5}, {-1, 479}},
        {"left into right", 44100.0, 1.0, false, 0.0, 0, {1.0, 0.0}, {589, 1067}},
        {"right into left", 44100.0, 1.0, false, 0.0, 0, {0.0, 1.0}, {1209, 731}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const DeepSpaceParams params{0.25, 0.5, c.detune, 0.0};
        const int n = 1600;

        auto engine = preparedEngine (c.sampleRate);
        if (c.viaReset)
        {
            Stereo<double> warmUp (300, 0.3);
            run (engine, warmUp, params);
            engine.reset();
        }
        Stereo<double> io (static_cast<size_t> (n), kQuiet);
        io.left[static_cast<size_t> (c.impulseAt)] += c.impulse[0];
        io.right[static_cast<size_t> (c.impulseAt)] += c.impulse[1];
        run (engine, io, params, 64);

        const auto want = expectedEarlyResponse (c, params, n);
        const std::vector<double>* got[2] = {&io.left, &io.right};
        for (size_t ch = 0; ch < 2; ++ch)
        {
            SCOPED_TRACE (ch == 0 ? "left" : "right");
            const int first = firstNonZero (want[ch]);
            if (c.firstNonZero[ch] >= 0)
            {
                EXPECT_EQ (first, c.firstNonZero[ch]);
            }
            ASSERT_GT (first, 0);
            EXPECT_GT (std::fabs (want[ch][static_cast<size_t> (first)]), 1e-7);
            // Through 40 samples past the arrival, well inside the 52-step window.
            for (size_t i = 0; i < static_cast<size_t> (first + 40); ++i)
                ASSERT_NEAR ((*got[ch])[i], want[ch][i], 1e-12 * std::fabs (want[ch][i]) + 1e-16)
                    << "sample " << i;
        }
    }
}

TEST (DeepSpaceState, NearSilentInputIsReplacedByTheNoiseState)
{
    // An input below 1.18e-23 in magnitude becomes noise * 1.18e-17, the noise state as it was
    // before that sample's advance; feeding that sequence explicitly must give the same output.
    const DeepSpaceParams params{0.7, 0.8, 0.5, 0.0};
    const int n = 3000;
    Stereo<double> explicitNoise (static_cast<size_t> (n));
    uint32_t l = kSeedL, r = kSeedR;
    for (size_t i = 0; i < explicitNoise.left.size(); ++i)
    {
        explicitNoise.left[i] = l * 1.18e-17;
        explicitNoise.right[i] = r * 1.18e-17;
        l = xorshift32 (l);
        r = xorshift32 (r);
    }
    auto reference = preparedEngine (44100.0);
    run (reference, explicitNoise, params);
    ASSERT_GT (rms (explicitNoise.left, 0, explicitNoise.left.size()), 0.0);

    const struct
    {
        double level;
        bool replaced;
    } cases[] = {{0.0, true}, {1.17e-23, true}, {-1.17e-23, true}, {1.19e-23, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.level);
        auto engine = preparedEngine (44100.0);
        Stereo<double> io (static_cast<size_t> (n), c.level);
        run (engine, io, params);
        EXPECT_EQ (io.left == explicitNoise.left && io.right == explicitNoise.right, c.replaced);
    }
}

TEST (DeepSpaceState, FullDecayFreezesTheTail)
{
    const double rate = 44100.0;
    const size_t second = 44100;
    auto silent = preparedEngine (rate);
    auto burst = whiteNoise<double> (second / 2, 0.5, 7u);
    run (silent, burst, {0.5, 0.8, 0.3, 0.0});
    auto fed = silent; // same tail, same noise states

    // Input gain 0: whatever arrives now never enters; the tail circulates with loop gain 1.
    const DeepSpaceParams frozen{1.0, 0.8, 0.3, 0.0};
    Stereo<double> quiet (10 * second);
    auto loud = whiteNoise<double> (10 * second, 1.0, 99u);
    run (silent, quiet, frozen);
    run (fed, loud, frozen);
    EXPECT_TRUE (quiet.left == loud.left && quiet.right == loud.right);

    // About 250 loop round trips at size 0.1; a loop gain off by 1 % would lose most of the energy.
    for (const auto* channel : {&quiet.left, &quiet.right})
    {
        const double early = rms (*channel, second, 2 * second);
        const double late = rms (*channel, 9 * second, 10 * second);
        EXPECT_GT (early, 1e-3);
        EXPECT_NEAR (late / early, 1.0, 0.05);
    }
}

TEST (DeepSpaceState, ResetAndPrepareRestartFromSilenceWhileNoiseRunsOn)
{
    const DeepSpaceParams params{0.7, 0.8, 0.7, 0.2};
    const int played = 3000;
    for (const bool viaReset : {true, false})
    {
        SCOPED_TRACE (viaReset ? "reset" : "prepare");
        // Float buffers: the output noise exposes the noise states sample by sample.
        auto engine = preparedEngine (48000.0);
        auto first = whiteNoise<float> (static_cast<size_t> (played), 0.5, 3u);
        run (engine, first, params);
        if (viaReset)
            engine.reset();
        else
            engine.prepare (48000.0);

        // A fresh engine whose noise has advanced once per sample played.
        auto fresh = preparedEngine (48000.0, advanceNoise (kSeedL, played), advanceNoise (kSeedR, played));
        if (viaReset)
            fresh.reset();

        auto signal = whiteNoise<float> (4000, 0.5, 5u);
        std::fill (signal.left.begin() + 2000, signal.left.end(), 0.0f); // near-silence uses the noise too
        auto expected = signal;
        run (engine, signal, params);
        run (fresh, expected, params);
        EXPECT_TRUE (signal.left == expected.left && signal.right == expected.right);
        EXPECT_NE (signal.left[3000], 0.0f);
    }
}

TEST (DeepSpaceState, FloatOutputAddsExponentScaledNoiseOnly)
{
    // Both sample types compute the same 64-bit signal; 32-bit buffers add
    // (noise - 2147483647) * 5.5e-36 * 2^(e + 62), e the binary exponent of the float output.
    const DeepSpaceParams params{0.7, 0.8, 0.4, 0.8};
    auto asFloat = whiteNoise<float> (20000, 0.5, 11u);
    std::fill (asFloat.right.begin() + 5000, asFloat.right.end(), 0.0f);
    Stereo<double> asDouble (asFloat.left.size());
    for (size_t i = 0; i < asFloat.left.size(); ++i)
    {
        asDouble.left[i] = asFloat.left[i];
        asDouble.right[i] = asFloat.right[i];
    }
    auto f = preparedEngine (48000.0);
    auto d = preparedEngine (48000.0);
    run (f, asFloat, params);
    run (d, asDouble, params);

    uint32_t noise[2] = {kSeedL, kSeedR};
    int mismatches = 0, dithered = 0;
    for (size_t i = 0; i < asFloat.left.size(); ++i)
        for (int ch = 0; ch < 2; ++ch)
        {
            const double exact = ch == 0 ? asDouble.left[i] : asDouble.right[i];
            const float got = ch == 0 ? asFloat.left[i] : asFloat.right[i];
            int e = 0;
            std::frexp (static_cast<float> (exact), &e);
            noise[ch] = xorshift32 (noise[ch]);
            const auto want =
                static_cast<float> (exact + (noise[ch] - 2147483647.0) * 5.5e-36 * std::pow (2.0, e + 62));
            mismatches += got != want;
            dithered += got != static_cast<float> (exact);
        }
    EXPECT_EQ (mismatches, 0);
    EXPECT_GT (dithered, 1000);
}

template <typename Sample>
class DeepSpaceLongRun : public ::testing::Test
{
};
using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (DeepSpaceLongRun, SampleTypes);

TYPED_TEST (DeepSpaceLongRun, OneMinuteOfFullScaleNoiseStaysBounded)
{
    // One setting at the extremes, and parameters jumping every block (lines shrink and grow
    // under the running counters).
    for (const bool jumping : {false, true})
    {
        SCOPED_TRACE (jumping ? "jumping" : "extreme");
        auto engine = preparedEngine (48000.0);
        auto io = whiteNoise<TypeParam> (60 * 48000, 1.0, 13u);
        uint32_t draw = 17u;
        const auto next = [&draw] { return unitFromState (draw = xorshift32 (draw)); };
        const int block = 512;
        const int total = static_cast<int> (io.left.size());
        for (int start = 0; start < total; start += block)
        {
            const DeepSpaceParams params = jumping ? DeepSpaceParams{next(), next(), next(), next()}
                                                   : DeepSpaceParams{0.99, 1.0, 1.0, 1.0};
            engine.processDeepSpace (io.left.data() + start, io.right.data() + start,
                                     std::min (block, total - start), params);
        }
        double peak = 0.0;
        bool finite = true;
        for (const auto* channel : {&io.left, &io.right})
            for (const TypeParam x : *channel)
            {
                finite = finite && std::isfinite (x);
                peak = std::max (peak, std::fabs (static_cast<double> (x)));
            }
        EXPECT_TRUE (finite);
        EXPECT_LT (peak, 2.0);
        EXPECT_GT (peak, 0.01);
    }
}

TEST (DeepSpaceState, StaysFiniteAtLowRatesAndFullBrightness)
{
    // At 8 kHz the unbounded tone coefficient would be 2.35 and the lowpasses would blow up
    // within a second, even on silence.
    for (const double level : {0.0, 0.5})
    {
        SCOPED_TRACE (level);
        auto engine = preparedEngine (8000.0);
        Stereo<double> io (5 * 8000, 0.0);
        io.left[0] = io.right[0] = level;
        run (engine, io, {0.7, 1.0, 0.3, 0.5});
        double peak = 0.0;
        for (const auto* channel : {&io.left, &io.right})
            for (const double x : *channel)
            {
                ASSERT_TRUE (std::isfinite (x));
                peak = std::max (peak, std::fabs (x));
            }
        EXPECT_LT (peak, 1.0);
    }
}
