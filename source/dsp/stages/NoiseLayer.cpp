/*
 * Adds slowly breathing stereo noise to the wet path, or only reports how loud that noise would
 * be. Both forms clamp the raw settings into Settings, step the shared LFO phase and shape its
 * sine with levelFactor. The self-oscillating form also low-passes two xorshift streams, then
 * subtracts a slower second low-pass to leave a band. Its corner coefficients come from
 * cornerCoefficients, keyed on colour, body and sample rate.
 */
#include "dsp/stages/NoiseLayer.h"

#include "dsp/common/FastSine.h"
#include "dsp/common/Xorshift.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kTwoPi = 6.283185307179586;

struct Settings
{
    double amount; // 0..1
    double colour;
    double body;
    double halfDepth;
    double step; // LFO radians per sample
};

Settings settingsFor (const NoiseLayerParams& params, double sampleRate)
{
    Settings set{};
    set.amount = std::min (static_cast<double> (params.amount), 1.0);
    set.colour = std::clamp (static_cast<double> (params.colour), 0.0, 1.0);
    set.body = std::clamp (static_cast<double> (params.body), 0.0, 1.0);
    const double rate = std::clamp (static_cast<double> (params.rate), 0.0, 1.0);
    const double depth = std::clamp (static_cast<double> (params.depth), 0.0, 1.0);
    set.halfDepth = depth * 0.5;
    // Rate 0 gives 0.05 Hz and rate 1 gives 3 Hz, for example 2π·3/48000 ≈ 0.00039 rad per sample
    // at 48 kHz.
    const double lfoHz = 0.05 + 2.95 * rate; // 0.05 … 3 Hz
    set.step = kTwoPi * lfoHz / sampleRate;
    return set;
}

// Swings between 1 − e and 1.
double levelFactor (double s, double e)
{
    // s = −1 gives 1 − e and s = 1 gives 1; depth 1 makes e = 0.5, so the level moves between 0.5
    // and 1.
    return (s * 0.5 + 0.5) * e + (1.0 - e);
}

// Noise sample in −1..1 from the advanced generator state.
double whiteFrom (uint32_t x)
{
    return static_cast<double> (x) / 4294967295.0 * 2.0 - 1.0;
}
} // namespace

template <typename Sample>
void NoiseLayer::processSelfOscillating (Sample* left, Sample* right, int numSamples,
                                         const NoiseLayerParams& params, double sampleRate)
{
    if (!isActive (params))
        return;

    const Settings set = settingsFor (params, sampleRate);
    const auto& corners = cornerCoefficients.get (
        {set.colour, set.body, sampleRate},
        [&]
        {
            // Low-pass corner 200 Hz … 20 kHz and high-pass corner 20 Hz … 2 kHz, both exponential in
            // the knob.
            return Corners{1.0 - std::exp (-kTwoPi * 200.0 * std::pow (100.0, set.colour) / sampleRate),
                           1.0 - std::exp (-kTwoPi * 20.0 * std::pow (100.0, set.body) / sampleRate)};
        });
    // Colour 0.5 gives 200·100^0.5 = 2 kHz; at 48 kHz its coefficient is 1 − exp(−2π·2000/48000) ≈
    // 0.23.
    const double p = corners.lowPass;
    const double q = corners.highPass;
    const double halfAmount = set.amount * 0.5;

    for (int i = 0; i < numSamples; ++i)
    {
        phase += set.step;
        if (phase > kTwoPi)
            phase -= kTwoPi;
        const double s = fastsine::sin (phase);

        genL = xorshift32 (genL);
        genR = xorshift32 (genR);

        lpL += (whiteFrom (genL) - lpL) * p;
        lpR += (whiteFrom (genR) - lpR) * p;
        // hp follows the low-passed noise more slowly, so lp − hp keeps what lies between the body
        // and colour corners.
        hpL += (lpL - hpL) * q;
        hpR += (lpR - hpR) * q;

        // halfAmount caps the added noise at half the generator's swing: amount 1 at full level
        // gives a gain of 0.5.
        const double gain = levelFactor (s, set.halfDepth) * halfAmount;
        left[i] = static_cast<Sample> (static_cast<double> (left[i]) + (lpL - hpL) * gain);
        right[i] = static_cast<Sample> (static_cast<double> (right[i]) + (lpR - hpR) * gain);
    }
}

double NoiseLayer::advanceProcessorForm (int numSamples, const NoiseLayerParams& params, double sampleRate)
{
    if (!isActive (params))
        return 0.0;

    const Settings set = settingsFor (params, sampleRate);
    // One step per block: the wet share changes only at block boundaries.
    phase += static_cast<double> (numSamples) * set.step;
    if (phase > kTwoPi)
        phase -= kTwoPi;
    // Unlike the self-oscillating form, this uses std::sin and the full amount: amount 0.8, depth
    // 1 and a sine at −1 give 0.5 · 0.8 = 0.4.
    const double wet = levelFactor (std::sin (phase), set.halfDepth) * set.amount;
    return std::clamp (wet, 0.0, 1.0);
}

template void NoiseLayer::processSelfOscillating<float> (float*, float*, int, const NoiseLayerParams&,
                                                         double);
template void NoiseLayer::processSelfOscillating<double> (double*, double*, int, const NoiseLayerParams&,
                                                          double);
