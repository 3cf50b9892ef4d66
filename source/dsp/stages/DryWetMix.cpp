#include "dsp/stages/DryWetMix.h"

#include <cmath>

template <typename Sample>
void mixDryWet (Sample* left, Sample* right, const double* dryLeft, const double* dryRight, int numSamples,
                float dryWet) noexcept
{
    constexpr double halfPi = 1.5707963267948966;
    const double v = static_cast<double> (dryWet);
    if (v > 1.0)
        return;

    double dryGain = 1.0;
    double wetGain = 0.0;
    if (!(v < 0.0))
    {
        wetGain = std::sin (v * halfPi);
        dryGain = std::cos (v * halfPi);
        if (wetGain >= 1.0)
            return;
    }

    for (int k = 0; k < numSamples; ++k)
    {
        left[k] = static_cast<Sample> (dryLeft[k] * dryGain + static_cast<double> (left[k]) * wetGain);
        right[k] = static_cast<Sample> (dryRight[k] * dryGain + static_cast<double> (right[k]) * wetGain);
    }
}

template void mixDryWet<float> (float*, float*, const double*, const double*, int, float) noexcept;
template void mixDryWet<double> (double*, double*, const double*, const double*, int, float) noexcept;
