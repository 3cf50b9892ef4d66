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

    // The state of mid and side, as the formulas name it.
    Channel getMid() const { return channel (0); }
    Channel getSide() const { return channel (1); }

    // Waveshaper: x limited to −1..1, then blended towards sin(x) for p below one half or towards asin(x)
    // above it; p = Punchy².
    static double shape (double x, double p);

    // What a block works out from the parameters and the rate, lane 0 for mid
    // and lane 1 for side.
    struct LaneSettings
    {
        lanes::Pair p;          // Punchy²
        lanes::Pair bright;     // slew scale, corrected for the sample rate
        lanes::Pair wet;        // Dry/Wet⁵
        lanes::Pair dry;        // 1 - wet
        lanes::Pair textureArc; // 0.2 - 0.125 p: the texture sine's scale
        lanes::Pair lastScale;  // 0.86 - 0.125 p
        lanes::Pair twoP;       // 2 p
        lanes::Pair sineBlend;  // 1 - 2 p
        lanes::Pair arcBlend;   // 2 p - 1
        lanes::Pair arcKeep;    // 1 - (2 p - 1)
        lanes::Mask sineShaped, arcsineShaped;
        bool anySineShaped, anyArcsineShaped; // either lane, for the whole block
    };

    // The running state of mid and side side by side, in the form the
    // per-sample loop works on: kept so between blocks, so that a short block
    // does not pay for taking it apart and putting it together again.
    struct Running
    {
        lanes::Pair walk{}, last{}, smooth{}, out{};
        lanes::Mask flip = lanes::maskOf (true, true); // the walk's alternating direction
        lanes::Mask wasPositive{};                     // previous value was 0 or above
    };

private:
    static LaneSettings settingsFor (const TextureParams& params, double sampleRate);
    Channel channel (int lane) const;

    double sampleRate = 44100.0;
    Running running;
    // Two library powers and two divisions per change: kept while the
    // parameters and the rate stay put.
    ChangeCache<double, 7, LaneSettings> settings;
    uint32_t noiseL = 1u, noiseR = 1u;
};
