/*
 * Computes equal-power dry and wet gains from a dry/wet value and blends the dry copy into the wet
 * buffer in place. The float overload works out the gains on every call. Callers that keep a
 * DryWetGains skip the sine and cosine for as long as the setting holds.
 */
#include "dsp/stages/DryWetMix.h"

#include <cmath>

DryWetGains dryWetGainsFor (float dryWet) noexcept
{
    constexpr double halfPi = 1.5707963267948966;
    const double v = static_cast<double> (dryWet);
    if (v > 1.0)
        return {0.0, 1.0, true};
    if (v < 0.0)
        return {1.0, 0.0, false};
    // Equal power: at v = 0.5 both gains are sin(pi/4) ≈ 0.7071, and their squares sum to 1.
    const double wetGain = std::sin (v * halfPi);
    const double dryGain = std::cos (v * halfPi);
    // At v = 1 the sine of the double nearest pi/2 rounds to exactly 1.0, while the cosine is
    // about 6e-17. The flag therefore marks the setting as fully wet, and the mix is skipped
    // rather than adding a vanishing dry share.
    return {dryGain, wetGain, wetGain >= 1.0};
}

template <typename Sample>
void mixDryWet (Sample* left, Sample* right, const double* dryLeft, const double* dryRight, int numSamples,
                const DryWetGains& gains) noexcept
{
    // A fully wet setting leaves the wet samples bit for bit as they were, for both sample types.
    if (gains.wetOnly)
        return;
    const double dryGain = gains.dry;
    const double wetGain = gains.wet;
    for (int k = 0; k < numSamples; ++k)
    {
        // Each output is formed in double and rounded only once to the sample type.
        left[k] = static_cast<Sample> (dryLeft[k] * dryGain + static_cast<double> (left[k]) * wetGain);
        right[k] = static_cast<Sample> (dryRight[k] * dryGain + static_cast<double> (right[k]) * wetGain);
    }
}

template <typename Sample>
void mixDryWet (Sample* left, Sample* right, const double* dryLeft, const double* dryRight, int numSamples,
                float dryWet) noexcept
{
    mixDryWet (left, right, dryLeft, dryRight, numSamples, dryWetGainsFor (dryWet));
}

template void mixDryWet<float> (float*, float*, const double*, const double*, int,
                                const DryWetGains&) noexcept;
template void mixDryWet<double> (double*, double*, const double*, const double*, int,
                                 const DryWetGains&) noexcept;
template void mixDryWet<float> (float*, float*, const double*, const double*, int, float) noexcept;
template void mixDryWet<double> (double*, double*, const double*, const double*, int, float) noexcept;
