#pragma once

#include "dsp/common/ChangeCache.h"
#include "dsp/common/Lanes.h"

#include <cstdint>

// Raw values of the texturizer's own parameters ("BrightM", "PunchyM", "DryWetM", "BrightS", "PunchyS",
// "DryWetS"), each 0..1.
struct TextureParams
{
    double brightM = 1, punchyM = 1, dryWetM = 1, brightS = 1, punchyS = 1, dryWetS = 1;
};

// Grainy, slew-dependent texture added separately to mid and side: each is waveshaped, drives the sine
// of a random walk, is smoothed by a filter that opens with the slew and is blended with the plain mid
// or side. At both mix amounts 0 the signal passes unchanged (the state still evolves).
class TextureCore
{
public:
    // One of mid or side.
    struct Channel
    {
        double walk = 0.0;
        bool flip = true;         // the walk's alternating direction
        bool wasPositive = false; // previous value was 0 or above
        double last = 0.0;        // previous shaped value, scaled
        double smooth = 0.0;
        double out = 0.0;
    };

    TextureCore();

    // The mid walk steps by the left noise state, the side walk by the right one.
    void seedNoise (uint32_t left, uint32_t right);

    void prepare (double sampleRate);
    void reset();

    void processBlockRaw (double* left, double* right, int numSamples, const TextureParams& params);

    const Channel& getMid() const { return mid; }
    const Channel& getSide() const { return side; }

    // Waveshaper: x limited to −1..1, then blended towards sin(x) for p below one half or towards asin(x)
    // above it; p = Punchy².
    static double shape (double x, double p);

private:
    double sampleRate = 44100.0;
    Channel mid, side;
    ChangeCache<double, 2, lanes::Pair> wetShares; // Dry/Wet⁵ of mid and side
    uint32_t noiseL = 1u, noiseR = 1u;
};
