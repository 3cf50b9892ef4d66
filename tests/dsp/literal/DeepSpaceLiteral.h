/*
 * Reference stereo reverb kept as plain per-sample formulas, for checking a faster engine against
 * it. Each sample goes through near-silence substitution, a 257-slot vibrato delay read with
 * linear interpolation, a one-pole tone filter and an integrator. Whenever the accumulated step
 * phase passes 1, step runs three stages of four delay lines per channel, with a four-point mix
 * between stages and cross-channel feedback from the last stage. Between steps the output is
 * curved through the last three step values and filtered again, and float output also gets a
 * dither scaled to the value's exponent. All state stays in the instance, so successive process
 * calls continue one signal.
 */
#pragma once

#include "dsp/common/Xorshift.h"
#include "dsp/literal/NearSilenceLiteral.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

// The Deep Space engine written out as the formulas read: two library sines per
// sample for the vibrato taps, frexpf and ldexp for the 32-bit dither.
namespace literal
{
class DeepSpace
{
public:
    DeepSpace (double rate, uint32_t seedL, uint32_t seedR)
        : sampleRate (rate)
    {
        noise = {seedL, seedR};
        const int capacities[12] = {6480, 3660, 1720, 680, 9700, 6000, 2320, 940, 15220, 8460, 4540, 3200};
        for (auto& channelLines : lines)
            for (size_t k = 0; k < 12; ++k)
                channelLines[k].assign (static_cast<size_t> (capacities[k]), 0.0);
        for (auto& m : mod)
            m.assign (3111, 0.0);
        // Counters start at 1; advance wraps a counter to 0 only after it passes its line's
        // length.
        counters.fill (1);
    }

    template <typename Sample>
    void process (Sample* left, Sample* right, int n, double replace, double brightness, double detune,
                  double bigness)
    {
        // replace 0 gives a feedback gain of 0.0625 and an input gain of 0.5 × 1.333; at replace 1
        // the gain is 0.125 and the input gain is (1 - 8 × 0.125) × 1.333 = 0.
        const double feedbackGain = 0.0625 + 0.0625 * replace;
        const double inputGain = (1.0 - 8.0 * feedbackGain) * 1.333;
        const double rateRatio = sampleRate * 2.2675736961451248e-05;
        // open equals brightness + 0.00001, so the tone coefficient stays above zero at brightness
        // 0.
        const double open = 1.00001 - (1.0 - brightness);
        const double toneCoef = open * open / std::sqrt (rateRatio);
        const double vibRate = detune * detune * detune * 0.001;
        // The step length is snapped so that its inverse is a whole count of samples: if
        // 1/stepSize is 2.5 it becomes 1/2, and outside [0.0005, 1] it is clamped.
        double stepSize = 1.0 / rateRatio;
        if (stepSize < 0.0005)
            stepSize = 0.0005;
        else if (stepSize > 1.0)
            stepSize = 1.0;
        else
            stepSize = 1.0 / std::trunc (1.0 / stepSize);
        // bigness 0 gives size 0.1 and bigness 1 gives 1.87, scaling every line length.
        const double size = bigness * 1.77 + 0.1;
        const int bases[12] = {3407, 1823, 859, 331, 4801, 2909, 1153, 461, 7607, 4217, 2269, 1597};
        for (size_t k = 0; k < 12; ++k)
            lengths[k] = static_cast<int> (std::trunc (bases[k] * size));

        Sample* io[2] = {left, right};
        for (int i = 0; i < n; ++i)
        {
            double in[2] = {substituteNearSilence (static_cast<double> (left[i]), noise[0]),
                            substituteNearSilence (static_cast<double> (right[i]), noise[1])};
            // On passing 2π the phase restarts at 0 and the speed is redrawn from the left noise
            // state, so each vibrato cycle can run at a different rate.
            const double next = vibPhase + vibRate * vibSpeed;
            if (next > 6.283185307179586)
            {
                vibPhase = 0.0;
                vibSpeed = 0.4294967295 + static_cast<double> (noise[0]) * 6.18e-11;
            }
            else
            {
                vibPhase = next;
            }
            // The channels read the sine a quarter cycle apart, each mapped to a tap offset from 0
            // to 254.
            const double pos[2] = {(std::sin (vibPhase) + 1.0) * 127.0,
                                   (std::sin (vibPhase + 1.5707963267948966) + 1.0) * 127.0};
            for (size_t c = 0; c < 2; ++c)
                mod[c][static_cast<size_t> (countM)] = in[c] * inputGain;
            countM = countM + 1;
            if (countM > 256)
                countM = 0;
            for (size_t c = 0; c < 2; ++c)
            {
                const int off = static_cast<int> (pos[c]);
                const double frac = pos[c] - std::floor (pos[c]);
                const int j = countM + off;
                const auto& m = mod[c];
                double first = 0.0, second = 0.0;
                // Offsets past slot 256 wrap by 257: countM 200 and offset 100 give j = 300, read
                // from slots 43 and 44; j of exactly 256 takes its second tap from slot 0.
                if (j > 256)
                {
                    first = m[static_cast<size_t> (j - 257)];
                    second = m[static_cast<size_t> (j - 256)];
                }
                else
                {
                    first = m[static_cast<size_t> (j)];
                    second = j == 256 ? m[0] : m[static_cast<size_t> (j + 1)];
                }
                in[c] = first * (1.0 - frac) + second * frac;
            }
            stepPhase = stepPhase + stepSize;
            for (size_t c = 0; c < 2; ++c)
            {
                const double newLP = inLP[c] * (1.0 - toneCoef) + in[c] * toneCoef;
                // Each sample adds the sum of the old and new filtered input times stepSize, a
                // trapezoid without the 1/2, so the next step receives the area since the last
                // one.
                sum[c] = sum[c] + (inLP[c] + newLP) * stepSize;
                inLP[c] = newLP;
            }
            if (stepPhase > 1.0)
                step (feedbackGain);
            // x runs from 0 after a step to 1 at the next, moving wet from (h[2] + h[1]) / 8 at x
            // = 0 to (h[1] + h[0]) / 8 at x = 1.
            const double x = stepPhase;
            for (size_t c = 0; c < 2; ++c)
            {
                const double cb = h[c][2] * (1.0 - x) + h[c][1] * x;
                const double ba = h[c][1] * (1.0 - x) + h[c][0] * x;
                const double wet = (h[c][1] + cb * (1.0 - x) + ba * x) * 0.125;
                outLP[c] = outLP[c] * (1.0 - toneCoef) + wet * toneCoef;
            }
            for (size_t c = 0; c < 2; ++c)
            {
                if constexpr (std::is_same_v<Sample, float>)
                {
                    int e = 0;
                    // Only the exponent e of the output is kept; the noise, centred on zero, is
                    // scaled by 5.5e-36 × 2^(e + 62), so the dither follows the magnitude of the
                    // value.
                    std::frexp (static_cast<float> (outLP[c]), &e);
                    noise[c] = xorshift32 (noise[c]);
                    io[c][i] =
                        static_cast<float> (outLP[c] + (static_cast<double> (noise[c]) - 2147483647.0) *
                                                           5.5e-36 * std::ldexp (1.0, e + 62));
                }
                else
                {
                    // Double output gets no dither, but the noise state still advances once per
                    // sample, so the near-silence substitute follows the same sequence as in a
                    // float run.
                    noise[c] = xorshift32 (noise[c]);
                    io[c][i] = outLP[c];
                }
            }
        }
    }

private:
    static std::array<double, 4> mixed (const double* v)
    {
        // Each output is its own input minus the other three: {1, 0, 0, 0} gives {1, -1, -1, -1}.
        return {v[0] - (v[1] + v[2] + v[3]), v[1] - (v[0] + v[2] + v[3]), v[2] - (v[0] + v[1] + v[3]),
                v[3] - (v[0] + v[1] + v[2])};
    }

    // Both channels share one counter per line, so the left and right lines at index k move
    // together.
    double& at (size_t c, size_t k) { return lines[c][k][static_cast<size_t> (counters[k])]; }

    void advance (size_t k)
    {
        counters[k] = counters[k] + 1;
        // A counter wraps to 0 after passing its length, so line k cycles through lengths[k] + 1
        // slots, and a length that has shrunk between blocks also restarts the counter.
        if (counters[k] > lengths[k] || counters[k] < 0)
            counters[k] = 0;
    }

    void step (double g)
    {
        double rev[2];
        for (size_t c = 0; c < 2; ++c)
        {
            // The first stage is driven by the integral of this step plus that of the previous
            // step.
            rev[c] = sum[c] + prevSum[c];
            prevSum[c] = sum[c];
        }
        stepPhase = 0.0;
        for (size_t j = 0; j < 4; ++j)
        {
            // The left lines take the right channel's last-stage feedback and the right lines take
            // the left's, each times g, so the channels cross every step.
            at (0, j) = fb[1][j] * g + rev[0];
            at (1, j) = fb[0][j] * g + rev[1];
        }
        for (size_t stage = 0; stage < 3; ++stage)
        {
            // Writes land at the counter before the advance and reads come after it, so each read
            // returns the value written lengths[k] steps earlier; the next stage's lines are
            // written before their own advance in the same way.
            for (size_t j = 0; j < 4; ++j)
                advance (4 * stage + j);
            for (size_t c = 0; c < 2; ++c)
            {
                double v[4];
                for (size_t j = 0; j < 4; ++j)
                    v[j] = at (c, 4 * stage + j);
                const auto m = mixed (v);
                if (stage < 2)
                {
                    for (size_t j = 0; j < 4; ++j)
                        at (c, 4 * (stage + 1) + j) = m[j];
                }
                else
                {
                    // The last stage's mix becomes the next step's feedback, the history shifts,
                    // and the new step value is the sum of the four raw reads over 8; clearing sum
                    // restarts the integrator.
                    fb[c] = m;
                    h[c][2] = h[c][1];
                    h[c][1] = h[c][0];
                    h[c][0] = (v[0] + v[1] + v[2] + v[3]) * 0.125;
                    sum[c] = 0.0;
                }
            }
        }
    }

    double sampleRate;
    std::array<std::array<std::vector<double>, 12>, 2> lines;
    std::array<std::vector<double>, 2> mod;
    std::array<int, 12> counters{};
    std::array<int, 12> lengths{};
    int countM = 1;
    std::array<std::array<double, 4>, 2> fb{};
    double inLP[2] = {0.0, 0.0}, outLP[2] = {0.0, 0.0}, sum[2] = {0.0, 0.0}, prevSum[2] = {0.0, 0.0};
    double h[2][3] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
    // stepPhase starts at 1, so the first sample with a positive step size triggers a step at
    // once.
    double stepPhase = 1.0, vibPhase = 3.0, vibSpeed = 429496.7295;
    std::array<uint32_t, 2> noise{};
};
} // namespace literal
