#include "aux/core/TextureCore.h"

#include "common/FastSine.h"
#include "common/NearSilence.h"
#include "common/Xorshift.h"

#include <algorithm>
#include <cmath>

namespace
{
struct ChannelSettings
{
    double p;      // Punchy²
    double bright; // slew scale, corrected for the sample rate
    double wet;    // Dry/Wet⁵
};

// Random walk that alternates direction every sample, except on a falling zero crossing of the signal,
// where it turns back towards zero.
void stepWalk (TextureCore::Channel& ch, double value, double step)
{
    bool d;
    if (value < 0.0)
    {
        d = ch.wasPositive ? ch.walk < 0.0 : ch.flip;
        ch.wasPositive = false;
    }
    else
    {
        ch.wasPositive = true;
        d = ch.flip;
    }
    ch.walk += d ? step : -step;
    ch.flip = !d;
}

// TextureCore::shape with the inlined sine; asin keeps the library call.
double shapeInline (double x, double p)
{
    x = std::clamp (x, -1.0, 1.0);
    if (p < 0.4999)
        x = 2.0 * p * x + (1.0 - 2.0 * p) * fastsine::sin (x);
    else if (p > 0.5001)
        x = std::asin (x) * (2.0 * p - 1.0) + (1.0 - (2.0 * p - 1.0)) * x;
    return x;
}

// One sample of mid or side. The state evolves at every mix amount, also at 0:
// the texture heard once the mix rises continues from where it stood.
inline double processChannel (TextureCore::Channel& ch, double value, double step, const ChannelSettings& set)
{
    stepWalk (ch, value, step);

    const double x = shapeInline (value, set.p);
    double w = fastsine::sin ((0.2 - 0.125 * set.p) * ch.walk * std::fabs (x));

    double s = set.bright * std::fabs (x - ch.last);
    ch.last = (0.86 - 0.125 * set.p) * x;

    // Slow slews smooth the texture heavily; a slew above 1 passes it straight through.
    double keep;
    double hold;
    if (s > 1.0)
    {
        s = 1.0;
        keep = 0.0;
        hold = 0.0;
    }
    else
    {
        keep = 1.0 - s;
        const double e = 2.472 * s * s * 2.472;
        if (e <= 1.0)
        {
            w *= e;
            hold = 1.0 - e;
        }
        else
        {
            hold = 0.0;
        }
    }
    ch.smooth = hold * ch.smooth + w;
    ch.out = ch.smooth * s + keep * ch.out;

    return ch.out * set.wet + (1.0 - set.wet) * value;
}
} // namespace

TextureCore::TextureCore()
{
    reset();
}

void TextureCore::seedNoise (uint32_t left, uint32_t right)
{
    noiseL = left;
    noiseR = right;
}

void TextureCore::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    reset();
}

void TextureCore::reset()
{
    mid = Channel{};
    side = Channel{};
}

double TextureCore::shape (double x, double p)
{
    x = std::clamp (x, -1.0, 1.0);
    if (p < 0.4999)
        x = 2.0 * p * x + (1.0 - 2.0 * p) * std::sin (x);
    else if (p > 0.5001)
        x = std::asin (x) * (2.0 * p - 1.0) + (1.0 - (2.0 * p - 1.0)) * x;
    return x;
}

void TextureCore::processBlockRaw (double* left, double* right, int numSamples, const TextureParams& params)
{
    const double os = sampleRate / 44100.0;
    const ChannelSettings midSet{params.punchyM * params.punchyM,
                                 (params.brightM * params.brightM * 4.0 + 0.71) / os,
                                 std::pow (params.dryWetM, 5.0)};
    const ChannelSettings sideSet{params.punchyS * params.punchyS,
                                  (params.brightS * params.brightS * 4.0 + 0.71) / os,
                                  std::pow (params.dryWetS, 5.0)};

    for (int i = 0; i < numSamples; ++i)
    {
        const double inL = substituteNearSilence (left[i], noiseL);
        const double inR = substituteNearSilence (right[i], noiseR);

        const double midOut = processChannel (mid, inL + inR, unitFromState (noiseL), midSet);
        const double sideOut = processChannel (side, inL - inR, unitFromState (noiseR), sideSet);

        noiseL = xorshift32 (noiseL);
        noiseR = xorshift32 (noiseR);

        left[i] = (midOut + sideOut) * 0.5;
        right[i] = (midOut - sideOut) * 0.5;
    }
}
