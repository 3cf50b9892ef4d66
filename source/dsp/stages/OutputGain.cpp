/*
 * Converts decibels to linear gain 10^(dB/20); NaN or ≤ −100 dB gives 0.
 */
#include "dsp/stages/OutputGain.h"

#include <cmath>

float outputGainFactor (float gainDb) noexcept
{
    if (!(gainDb > -100.0f))
        return 0.0f;
    return std::pow (10.0f, gainDb * 0.05f);
}
