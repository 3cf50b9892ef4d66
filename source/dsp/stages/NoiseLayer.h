#pragma once

#include "dsp/common/ChangeCache.h"
#include <cstdint>

// Raw values of "noise", "noise_hc", "noise_lc", "noise_decay" and "noise_dist".
struct NoiseLayerParams
{
    float amount;
    float colour;
    float body;
    float rate;
    float depth;
};

// First stage of the wet path. Either adds band-limited stereo noise whose level breathes with a slow
// sine LFO (self-oscillating form), or only moves that LFO once per block and hands the resulting wet
// share to the noise processor (processor form). Both forms share the LFO phase.
class NoiseLayer
{
public:
    static constexpr uint32_t kSeedLeft = 523058763u;
    static constexpr uint32_t kSeedRight = 2057051784u;

    NoiseLayer() = default;

    // What a prepare does: the LFO restarts at phase 0; generators and filters carry on.
    void resetPhase() { phase = 0.0; }

    bool isActive (const NoiseLayerParams& params) const { return params.amount > 0.0f; }

    // Adds the generator's noise in place. Does nothing (and leaves the LFO still) when inactive.
    template <typename Sample>
    void processSelfOscillating (Sample* left, Sample* right, int numSamples, const NoiseLayerParams& params,
                                 double sampleRate);

    // Advances the LFO by one block of numSamples and returns the noise processor's "NoiseDryWet"
    // (0..1). When inactive the LFO stays still and 0 is returned; the caller skips the stage then.
    double advanceProcessorForm (int numSamples, const NoiseLayerParams& params, double sampleRate);

    double getPhase() const { return phase; }

private:
    double phase = 0.0; // radians, 0..2π
    uint32_t genL = kSeedLeft;
    uint32_t genR = kSeedRight;
    double lpL = 0.0, lpR = 0.0;
    double hpL = 0.0, hpR = 0.0; // second low-pass, subtracted to cut the lows

    // One-pole coefficients of the two corners of the self-oscillating generator.
    struct Corners
    {
        double lowPass = 0.0;
        double highPass = 0.0;
    };
    ChangeCache<double, 3, Corners> cornerCoefficients;
};
