/*
 * Reference grid reverb, written out plainly so the engine's fast form can be checked against it.
 * Four layers of 25 delay lines form a 5 × 5 grid per layer; the left channel walks its rows and
 * the right channel its columns, so the two channels cross. process integrates input between
 * steps, and when the step phase passes 1, step runs. step feeds the integral into stage 0, runs a
 * 71-tap sinc filter over a ring of past network sums, feeds back a gain reduced by level, and
 * cascades five stages of a five-point mix. Between steps the output is curved through the last
 * three step values, with float output dithered; setParams updates the values these read.
 */
#pragma once

#include "dsp/common/Xorshift.h"
#include "dsp/literal/NearSilenceLiteral.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

// The Nebula grid written out as the formulas read, with no rewrite for speed:
// one ring of 32768 values per channel for the sinc history read with a
// modulo, every tap and every mixing sum evaluated as written, library calls
// for the output dither. The engine's fast form is checked against it.
namespace literal
{
class Nebula
{
public:
    // Each line buffer holds base[k] + 5 slots and a counter runs from 0 to len[k], so lengths
    // passed to setParams may exceed base by at most 4.
    static constexpr std::array<int, 25> base{857,  1433, 1597, 1789, 1987, 373,  883, 1471, 1601,
                                              1973, 191,  397,  941,  1483, 1663, 149, 227,  593,
                                              1061, 1549, 137,  167,  313,  641,  1153};

    Nebula (double rate, uint32_t seedL, uint32_t seedR)
        : sampleRate (rate)
    {
        noise = {seedL, seedR};
        for (int layer = 0; layer < 4; ++layer)
            for (size_t k = 0; k < 25; ++k)
                lines[static_cast<size_t> (layer)][k].assign (static_cast<size_t> (base[k] + 5), 0.0);
        for (auto& c : counters)
            c.fill (1);
        for (auto& ring : sincHist)
            ring.assign (32768, 0.0);
    }

    // replace, brightness and the lengths of the parameter record.
    void setParams (float newReplace, float newBrightness, const std::array<int, 25>& newLengths)
    {
        replace = newReplace;
        brightness = newBrightness;
        len = newLengths;
    }

    template <typename Sample>
    void process (Sample* left, Sample* right, int n)
    {
        const double rateRatio = sampleRate / 44100.0;
        const double keep = 1.0 - static_cast<double> (replace);
        // replace 0.7 leaves keep 0.3, so the gain is (1 - 0.027) × 0.000321, about 0.000312.
        const double feedbackGain = (1.0 - keep * keep * keep) * 0.000321;
        // The previous block's step size is kept so the step can ramp across this block instead of
        // jumping.
        stepPrev = stepSize;
        const double t = std::trunc (rateRatio);
        // Rates up to the next whole multiple of 44100 share one step size: 48000 Hz gives t = 1
        // and a step of 1, 96000 Hz gives 0.5, and rates below 44100 give t = 0 and a step of 1.
        stepSize = t < 1.0 ? 1.0 : std::clamp (1.0 / t, 0.0005, 1.0);
        // omega never falls below 0.5; brightness 0.8 gives 0.8 × π/2, about 1.257.
        omega = std::max (static_cast<double> (brightness) * 1.5707963267948966, 0.5);
        for (int i = 0; i < n; ++i)
        {
            // The weight on the old step falls from (n - 1)/n to 0, so for n = 4 it is 0.75, 0.5,
            // 0.25, 0 and the last sample uses stepSize alone.
            const double r = static_cast<double> (n - 1 - i) / static_cast<double> (n);
            const double stepS = (1.0 - r) * stepSize + r * stepPrev;
            const double in[2] = {substituteNearSilence (static_cast<double> (left[i]), noise[0]),
                                  substituteNearSilence (static_cast<double> (right[i]), noise[1])};
            stepPhase += stepS;
            for (size_t c = 0; c < 2; ++c)
            {
                // Trapezoid area without the 1/2, summed until the next step clears it.
                sum[c] += (prevIn[c] + in[c]) * stepS;
                prevIn[c] = in[c];
            }
            if (stepPhase > 1.0)
                step (feedbackGain);
            // x runs from 0 to 1 between steps, moving wet from (h[2] + h[1]) / 8 to (h[1] + h[0])
            // / 8.
            const double x = stepPhase;
            Sample* out[2] = {left + i, right + i};
            for (size_t c = 0; c < 2; ++c)
            {
                const double cb = h[c][2] * (1.0 - x) + h[c][1] * x;
                const double ba = h[c][1] * (1.0 - x) + h[c][0] * x;
                const double wet = (h[c][1] + cb * (1.0 - x) + ba * x) * 0.125;
                // Noise advances for both sample types, so near-silence substitution sees the same
                // sequence in float and double runs.
                noise[c] = xorshift32 (noise[c]);
                if constexpr (std::is_same_v<Sample, float>)
                {
                    int e = 0;
                    std::frexp (static_cast<float> (wet), &e);
                    *out[c] = static_cast<float> (wet + (static_cast<double> (noise[c]) - 2147483647.0) *
                                                            5.5e-36 * std::ldexp (1.0, e + 62));
                }
                else
                {
                    *out[c] = wet;
                }
            }
        }
    }

private:
    // Line k of the channel's stage s, position m: left row s, right column 4 - s.
    static int lineOf (size_t c, int s, int m) { return c == 0 ? 5 * s + m : 5 * m + (4 - s); }

    // Counters belong to the channel and line, not the layer, so a channel's input and feedback
    // layers move together.
    double& at (int layer, size_t c, int line)
    {
        return lines[static_cast<size_t> (layer)][static_cast<size_t> (line)]
                    [static_cast<size_t> (counters[c][static_cast<size_t> (line)])];
    }

    void advance (size_t c, int line)
    {
        int& count = counters[c][static_cast<size_t> (line)];
        count = count + 1;
        // A counter past its length wraps to 0, giving len + 1 slots, and a length shortened by
        // setParams restarts the counter.
        if (count > len[static_cast<size_t> (line)] || count < 0)
            count = 0;
    }

    void step (double feedbackGain)
    {
        stepPhase = 0.0;
        const double s[2] = {sum[0], sum[1]};
        // Every stage-0 line of a channel's input layer takes that channel's integral.
        for (size_t c = 0; c < 2; ++c)
            for (int m = 0; m < 5; ++m)
                at (static_cast<int> (c), c, lineOf (c, 0, m)) = s[c];

        // position counts down one per step and restarts at 32767 after passing 0, so the ring is
        // written downward.
        if (position < 0 || position > 32767)
            position = 32767;
        const double net[2] = {lnet, rnet};
        double y[2] = {0.0, 0.0};
        for (size_t c = 0; c < 2; ++c)
        {
            // The value stored here is the network sum from the previous step; the taps read
            // position + 1 to position + 71, values 1 to 71 steps old, with the unit centre tap 36
            // steps back.
            sincHist[c][static_cast<size_t> (position)] = net[c];
            for (int j = 1; j <= 71; ++j)
            {
                // Tap k = j - 36 is sin(k·omega)/(k·omega), a sinc whose width narrows as omega
                // grows.
                const double tap = j == 36 ? 1.0 : std::sin ((j - 36) * omega) / ((j - 36) * omega);
                y[c] += tap * sincHist[c][static_cast<size_t> ((position + j) % 32768)];
            }
            y[c] *= std::sqrt (omega) * 0.25;
        }
        position = position - 1;

        // Feedback drops by 3e-5 per unit of filtered output and by a small share of q from the
        // last step, and stops at 0: with a gain of 0.000312 and |y| summing to 1 it becomes
        // 0.000282.
        const double feedbackEff =
            std::max (feedbackGain - 3e-5 * (std::fabs (y[0]) + std::fabs (y[1]) + 1e-5 * q), 0.0);
        for (size_t c = 0; c < 2; ++c)
            for (int m = 0; m < 5; ++m)
            {
                const size_t nIndex = 5 * c + static_cast<size_t> (m);
                // Below brightness 1 the feedback is the mean of this step's and the last step's
                // values; at 1 or above it is used as is.
                const double fbIn = brightness < 1.0f ? (prev[nIndex] + fb[nIndex]) * 0.5 * feedbackEff
                                                      : fb[nIndex] * feedbackEff;
                at (2 + static_cast<int> (c), c, lineOf (c, 0, m)) = fbIn + y[c];
            }
        prev = fb;

        double v[2][2][5] = {}; // [channel][layer][position]
        for (size_t c = 0; c < 2; ++c)
            for (int s2 = 0; s2 < 5; ++s2)
            {
                // From stage 1 on, the mix of the previous stage's reads is written into this
                // stage's lines before they advance.
                if (s2 > 0)
                    for (int layer = 0; layer < 2; ++layer)
                    {
                        const double* w = v[c][layer];
                        const double total = w[0] + w[1] + w[2] + w[3] + w[4];
                        double next[5];
                        for (int m = 0; m < 5; ++m)
                            next[m] = 3.0 * w[m] - 2.0 * (total - w[m]);
                        for (int m = 0; m < 5; ++m)
                            at (layer == 0 ? static_cast<int> (c) : 2 + static_cast<int> (c), c,
                                lineOf (c, s2, m)) = next[m];
                    }
                for (int m = 0; m < 5; ++m)
                {
                    // Advancing before the read returns the value written len steps earlier in
                    // this line's ring.
                    advance (c, lineOf (c, s2, m));
                    v[c][0][m] = at (static_cast<int> (c), c, lineOf (c, s2, m));
                    v[c][1][m] = at (2 + static_cast<int> (c), c, lineOf (c, s2, m));
                }
            }

        // The input layer's last-stage reads form the network sums that the sinc ring stores on
        // the next step.
        lnet = 0.0008 * (v[0][0][0] + v[0][0][1] + v[0][0][2] + v[0][0][3] + v[0][0][4]);
        rnet = 0.0008 * (v[1][0][0] + v[1][0][1] + v[1][0][2] + v[1][0][3] + v[1][0][4]);
        const double* a = v[0][1];
        const double* b = v[1][1];
        const double tSum = a[0] + a[1] + a[2] + a[3] + a[4];
        const double uSum = b[0] + b[1] + b[2] + b[3] + b[4];
        double ma[5], mb[5];
        for (int m = 0; m < 5; ++m)
        {
            ma[m] = 3.0 * a[m] - 2.0 * (tSum - a[m]);
            mb[m] = 3.0 * b[m] - 2.0 * (uSum - b[m]);
        }
        // Feedback crosses once more: the left slots take the right mix at position 0 and the left
        // mix at 1 to 4, and the right slots the reverse.
        fb = {mb[0], ma[1], ma[2], ma[3], ma[4], ma[0], mb[1], mb[2], mb[3], mb[4]};
        // q sums the magnitudes of the new feedback and trims the next step's feedback gain.
        q = 0.0;
        for (const double value : fb)
            q += std::fabs (value);
        // Each step output is the scaled sum of the feedback layer's last stage plus half the
        // input layer's network sum.
        const double out[2] = {0.0008 * tSum + 0.5 * lnet, 0.0008 * uSum + 0.5 * rnet};
        for (size_t c = 0; c < 2; ++c)
        {
            sum[c] = 0.0;
            h[c][2] = h[c][1];
            h[c][1] = h[c][0];
            h[c][0] = out[c];
        }
    }

    double sampleRate;
    float replace = 0.7f, brightness = 0.8f;
    std::array<int, 25> len = base;
    std::array<std::array<std::vector<double>, 25>, 4> lines; // left input, right input, left fb, right fb
    std::array<std::array<int, 25>, 2> counters{};
    std::array<std::vector<double>, 2> sincHist;
    int position = 0;
    std::array<double, 10> fb{}, prev{};
    double lnet = 0.0, rnet = 0.0, q = 0.0, omega = 0.5;
    double stepPhase = 1.0, stepSize = 0.0, stepPrev = 0.0;
    double sum[2] = {0.0, 0.0}, prevIn[2] = {0.0, 0.0};
    double h[2][3] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
    std::array<uint32_t, 2> noise{};
};
} // namespace literal
