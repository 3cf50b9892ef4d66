#pragma once

#include "dsp/common/Xorshift.h"
#include "dsp/literal/NearSilenceLiteral.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

// The noise processor written out as the formulas read, one channel after the
// other, with the library's pow for the fifth powers and every one of the ten
// taps in the average. The fast form is checked against it.
namespace literal
{
class Noise
{
public:
    static constexpr size_t kTaps = 10;

    // The parameter tree's raw values, written before each block.
    struct Params
    {
        double highCut = 0.5;
        double lowCut = 0.5;
        double lShape = 0.5;
        double decay = 1.0;
        double distnc = 0.0;
        double noiseDryWet = 1.0;
    };

    // Per channel: the walk, the alternating smoothers and slow references, the
    // envelope, the walk direction, the last ten mix values and the noise state.
    struct Channel
    {
        double walk = 0.0;
        double smA = 0.0, smB = 0.0;
        double slowA = 0.0, slowB = 0.0;
        double env = 0.0;
        uint8_t dir = 0;
        std::array<double, kTaps> hist{};
        uint32_t noise = 0;
    };

    Noise() { reset(); }

    // The owner seeds the noise states; reset leaves them alone.
    void seedNoise (uint32_t left, uint32_t right)
    {
        ch[0].noise = left;
        ch[1].noise = right;
    }

    void prepare (double newSampleRate)
    {
        sampleRate = newSampleRate;
        reset();
    }

    void reset()
    {
        for (auto& c : ch)
        {
            c.walk = 0.0;
            c.smA = c.smB = c.slowA = c.slowB = 0.0;
            c.env = 0.0;
            c.hist.fill (0.0);
            c.dir = 0;
        }
        taps.fill (0.0);
        seq = 99999999u;
        countdown = 0;
        flip = 0;
    }

    void process (double* left, double* right, int numSamples, const Params& p)
    {
        // Per block.
        const double u = p.highCut * 3.5;
        const double u2 = u * 0.005;
        const int k = direction (std::floor (p.lShape * 38.0));
        const int lcDiv = static_cast<int> (std::floor (p.lowCut * 22.0)) + 1;
        double release = 0.001 - (1.0 - std::pow (1.0 - p.decay, 3.0)) * 0.001;
        if (release == 0.001)
            release = 0.1;
        const double c = p.distnc * 9.0 + 1.0;
        for (size_t j = 0; j < kTaps; ++j)
            taps[j] = std::min (std::max (c - static_cast<double> (j), 0.0), 1.0) / c;
        const double al = p.noiseDryWet * 0.01;

        double* io[2] = {left, right};
        for (int i = 0; i < numSamples; ++i)
        {
            // 1. Near-silence substitution from the states before this sample's advance.
            double in[2];
            for (size_t n = 0; n < 2; ++n)
                in[n] = substituteNearSilence (io[n][i], ch[n].noise);

            // 2. Envelopes.
            for (size_t n = 0; n < 2; ++n)
            {
                const double r = ch[n].noise / 4294967295.0;
                const double mag = std::fabs (in[n]);
                if (mag > ch[n].env)
                {
                    ch[n].env += (mag - ch[n].env) * r;
                    if (ch[n].env > 1.0)
                        ch[n].env = 1.0;
                }
                else
                {
                    ch[n].env -= release * r * (ch[n].env - mag);
                    if (ch[n].env < 0.0)
                        ch[n].env = 0.0;
                }
            }

            // 3. Amplitudes.
            double g[2], keep[2];
            for (size_t n = 0; n < 2; ++n)
            {
                const double v = std::pow (u * ch[n].env, 5.0);
                g[n] = std::min (v, 1.0);
                keep[n] = v > 1.0 ? 0.0 : 1.0 - v;
            }

            // 4. Two noise steps per channel; the first moves the walk.
            uint32_t s1[2];
            for (size_t n = 0; n < 2; ++n)
            {
                s1[n] = xorshift32 (ch[n].noise);
                ch[n].noise = xorshift32 (s1[n]);
            }

            // 5. Directions and the event counter.
            ch[0].dir = static_cast<uint8_t> (!ch[0].dir);
            ch[1].dir = static_cast<uint8_t> (!ch[1].dir);
            flip = static_cast<uint8_t> (!flip);
            countdown = countdown - 1;
            if (countdown < 0)
            {
                seq = seq + 1u;
                const uint32_t bigN = (seq * seq) % 170003u;
                const uint32_t bigN2 = (bigN * bigN) % 17011u;
                const uint32_t m = (bigN2 * bigN2) % static_cast<uint32_t> (k);
                countdown = static_cast<int32_t> ((m * m) % static_cast<uint32_t> (lcDiv));
                ch[0].dir = ch[0].walk < 0.0 ? 1 : 0;
                ch[1].dir = ch[1].walk < 0.0 ? 1 : 0;
            }

            for (size_t n = 0; n < 2; ++n)
            {
                Channel& s = ch[n];
                // 6. Walk.
                if (s.dir != 0)
                    s.walk += s1[n] / 4294967295.0;
                else
                    s.walk -= s1[n] / 4294967295.0;

                // 7.
                const double jolt = s.walk * g[n];

                // 8. Alternating filters, by the new flip.
                double sum;
                if (flip == 1)
                {
                    s.smA = s.smA * keep[n] + jolt;
                    sum = s.smA + s.smB;
                    s.slowA = s.slowA * (1.0 - u2) + u2 * sum;
                }
                else
                {
                    s.smB = s.smB * keep[n] + jolt;
                    sum = s.smB + s.smA;
                    s.slowB = s.slowB * (1.0 - u2) + u2 * sum;
                }

                // 9. and 10.
                const double tex = sum - (s.slowA + s.slowB);
                const double mixed = tex * (1.0 - u2) * al + in[n] * (1.0 - al);

                // 11. Newest first; the oldest drops out.
                for (size_t j = kTaps - 1; j > 0; --j)
                    s.hist[j] = s.hist[j - 1];
                s.hist[0] = mixed;
                double out = 0.0;
                for (size_t j = 0; j < kTaps; ++j)
                    out += taps[j] * s.hist[j];
                io[n][i] = out;
            }
        }
    }

    const Channel& channel (size_t n) const { return ch[n]; }
    uint32_t sequence() const { return seq; }
    int32_t countdownLeft() const { return countdown; }
    bool flipped() const { return flip != 0; }
    double preparedRate() const { return sampleRate; }

private:
    // The direction table by floor(LShape × 38), index 0 … 38; below and above it clamps.
    static int direction (double index)
    {
        static constexpr std::array<int, 39> table{3,   3,   5,   7,   11,   13,   17,   19,   23,  27,
                                                   31,  53,  71,  113, 131,  173,  191,  233,  293, 311,
                                                   373, 419, 431, 479, 541,  593,  613,  673,  719, 733,
                                                   797, 839, 907, 971, 1013, 1031, 1087, 1091, 1151};
        if (!(index >= 0.0))
            return table[0];
        if (index >= 38.0)
            return table[38];
        return table[static_cast<size_t> (index)];
    }

    std::array<Channel, 2> ch{};
    std::array<double, kTaps> taps{};
    uint32_t seq = 99999999u;
    int32_t countdown = 0;
    uint8_t flip = 0;
    double sampleRate = 0.0;
};
} // namespace literal
