/*
 * Single-precision pulse engine: one phase, advanced per sample, drives a waveform for each
 * channel, and a one-pole filter smooths that waveform into a non-negative modulation. The input
 * is driven through tanh. With mode nonzero it is then lowpassed at a cutoff that follows the
 * modulation; with mode zero it is scaled down by it. The right channel may be null for mono;
 * otherwise it reads the phase offset by half the spread, wrapped once.
 */
#pragma once

#include "dsp/stages/TussockEngine.h"

#include <algorithm>
#include <cmath>

// The pulse engine written out as the formulas read, in single precision with
// the library's tanh, pow and exp on every sample and channel.
namespace literal
{
class Tussock
{
public:
    explicit Tussock (double rate)
        : sampleRate (rate)
    {
    }

    void process (float* left, float* right, int n, const tussock::Params& p)
    {
        // At or below −100 dB the drive is exactly zero, so tanh yields silence; 6 dB gives about
        // 1.995.
        const float g = p.driveDb <= -100.0f ? 0.0f : std::pow (10.0f, p.driveDb / 20.0f);
        // Keeps both slopes of the triangle away from a division by zero.
        const float s = std::clamp (p.shape, 0.01f, 0.99f);
        const float h = (1.0f + p.bias) * 0.5f;
        const double step = static_cast<double> (p.rateHz) / sampleRate;
        const float omega = -6.283185307179586f / static_cast<float> (sampleRate);
        // Smoothing coefficient of a one-pole at 34 Hz: 1 − e^(−2π·34/rate).
        const float a = 1.0f - std::exp (34.0f * omega);
        for (int k = 0; k < n; ++k)
        {
            // This sample uses the phase from before the step; the wrap subtracts one once.
            const double ph = phase;
            double next = phase + step;
            if (next >= 1.0)
                next -= 1.0;
            phase = next;
            left[k] = channel (left[k], ph, modL, filterL, p, g, s, h, omega, a);
            if (right != nullptr)
            {
                double p2 = ph + static_cast<double> (p.spread) * 0.5;
                if (p2 >= 1.0)
                    p2 -= 1.0;
                right[k] = channel (right[k], p2, modR, filterR, p, g, s, h, omega, a);
            }
        }
    }

private:
    static float wave (int w, double p, float shape)
    {
        const double s = static_cast<double> (shape);
        switch (w)
        {
            case 0:
                // A triangle rising from −1 to 1 over 0..shape and falling back after it; shape
                // 0.5 at p 0.25 gives 0.
                return static_cast<float> (p < s ? (p / s) * 2.0 - 1.0 : ((1.0 - p) / (1.0 - s)) * 2.0 - 1.0);
            case 1:
                return p < s ? 1.0f : -1.0f;
            case 2:
                return static_cast<float> (2.0 * p - 1.0);
            case 3:
                return static_cast<float> (1.0 - 2.0 * p);
            default:
                return 0.0f;
        }
    }

    static float channel (float in, double ph, float& mod, float& filter, const tussock::Params& p, float g,
                          float shape, float h, float omega, float a)
    {
        const float target = std::max (wave (p.wave, ph, shape) + p.offset, 0.0f);
        mod = mod + (target - mod) * a;
        const float x = std::tanh (g * in);
        if (p.mode != 0)
        {
            // Example: h 0.5 with no modulation gives 1700 Hz, and mod·depth of 1 gives 13600 Hz.
            const float f =
                std::clamp ((h * 3000.0f + 200.0f) * std::pow (2.0f, mod * p.depth * 3.0f), 20.0f, 15000.0f);
            const float z = std::exp (f * omega);
            filter = filter + (x - filter) * (1.0f - z);
            return filter * p.outputGain;
        }
        const float r = 0.5f * h + mod * p.depth;
        // Gain falls as 1 − r² from 1 at r 0 to 0 at r 1, for example 0.75 at r 0.5, and is held
        // at those ends outside that span.
        const float gain = r < 0.0f ? 1.0f : (r > 1.0f ? 0.0f : 1.0f - r * r);
        return x * gain * p.outputGain;
    }

    double sampleRate;
    double phase = 0.0;
    float modL = 0.0f, modR = 0.0f, filterL = 0.0f, filterR = 0.0f;
};
} // namespace literal
