/*
 * Runs stereo input as mid (L+R) and side (L−R), each through the same per-channel formula with
 * its own State, and rebuilds left and right as (mid ± side)/2. Each side of the stereo pair owns
 * a 32-bit xorshift state: it goes to the near-silence substitution of its input and, scaled to
 * 0..1, sets the size of that sample's random-walk step. Both states advance once per sample,
 * after they are used. Settings are read once per call to process, so a run can change them
 * between blocks.
 */
#pragma once

#include "dsp/common/Xorshift.h"
#include "dsp/literal/NearSilenceLiteral.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The mid/side texturizer written out as the formulas read, with the library's
// sin, asin and pow.
namespace literal
{
class Texture
{
public:
    // os is the rate relative to 44100, for example 2.0 at 88200, and divides the brightness
    // factor.
    Texture (double rate, uint32_t seedL, uint32_t seedR)
        : os (rate / 44100.0)
        , noiseL (seedL)
        , noiseR (seedR)
    {
    }

    // Bright, Punchy and Dry/Wet, the same for mid and side.
    void process (double* left, double* right, int n, double bright, double punchy, double dryWet)
    {
        // Example: bright 0.5 gives 1.71 at 44100 and 0.855 at 88200.
        const double b = (bright * bright * 4.0 + 0.71) / os;
        const double p = punchy * punchy;
        // The fifth power keeps most of the range dry: 0.5 gives only 0.03125 wet.
        const double wet = std::pow (dryWet, 5.0);
        for (int i = 0; i < n; ++i)
        {
            const double inL = substituteNearSilence (left[i], noiseL);
            const double inR = substituteNearSilence (right[i], noiseR);
            // Dividing by 4294967295 maps the 32-bit state onto 0..1 for the walk step.
            const double midOut = channel (mid, inL + inR, noiseL / 4294967295.0, p, b, wet);
            const double sideOut = channel (side, inL - inR, noiseR / 4294967295.0, p, b, wet);
            noiseL = xorshift32 (noiseL);
            noiseR = xorshift32 (noiseR);
            left[i] = (midOut + sideOut) * 0.5;
            right[i] = (midOut - sideOut) * 0.5;
        }
    }

    double midWalk() const { return mid.walk; }

private:
    struct State
    {
        double walk = 0.0, last = 0.0, smooth = 0.0, out = 0.0;
        bool flip = true, wasPositive = false;
    };

    static double channel (State& st, double v, double step, double p, double bright, double wet)
    {
        // Steps alternate direction, except on a positive-to-negative crossing, where the step
        // heads back toward zero.
        bool d = st.flip;
        if (v < 0.0)
        {
            if (st.wasPositive)
                d = st.walk < 0.0;
            st.wasPositive = false;
        }
        else
        {
            st.wasPositive = true;
        }
        st.walk += d ? step : -step;
        st.flip = !d;

        double x = std::clamp (v, -1.0, 1.0);
        // Below 0.5 the clamped sample blends toward sin, above it toward asin, and within 0.0001
        // of 0.5 it passes unchanged; for example, p 0.25 gives 0.5·x + 0.5·sin x.
        if (p < 0.4999)
            x = 2.0 * p * x + (1.0 - 2.0 * p) * std::sin (x);
        else if (p > 0.5001)
            x = std::asin (x) * (2.0 * p - 1.0) + (1.0 - (2.0 * p - 1.0)) * x;
        double w = std::sin ((0.2 - 0.125 * p) * st.walk * std::fabs (x));
        double s = bright * std::fabs (x - st.last);
        st.last = (0.86 - 0.125 * p) * x;
        double keep = 0.0, hold = 0.0;
        // A slew above 1 leaves keep and hold at zero, so out becomes w alone, with no memory of
        // smooth or out.
        if (s > 1.0)
        {
            s = 1.0;
        }
        else
        {
            keep = 1.0 - s;
            const double e = 2.472 * s * s * 2.472;
            if (e <= 1.0)
            {
                w = w * e;
                hold = 1.0 - e;
            }
        }
        st.smooth = hold * st.smooth + w;
        st.out = st.smooth * s + keep * st.out;
        return st.out * wet + (1.0 - wet) * v;
    }

    double os;
    uint32_t noiseL, noiseR;
    State mid, side;
};
} // namespace literal
