/*
 * Lowers the bit depth and sample rate of channels 0 and 1 by sample-and-hold quantisation,
 * blended with the input. settingsFor turns the amount into bits, levels, hold length and mix.
 * process fetches these through a cache keyed on the amount, so they are recomputed only when it
 * changes, and holdCounter carries each hold across blocks.
 */
#include "dsp/stages/Crush.h"

#include <algorithm>
#include <cmath>

Crush::Settings Crush::settingsFor (float amount) noexcept
{
    if (amount > 1.0f)
        return {6, 32.0, 1.0 / 32.0, 16, 1.0};

    const double c = static_cast<double> (amount);
    // Example c = 0.5: bits = 24 - round(9) = 15, levels = 2^14 = 16384, holdLength = round(7.5) +
    // 1 = 9, mix 0.5. c = 1 gives 6 bits, 32 levels, hold 16 and mix 1, the same as the branch
    // above.
    const int bits = std::clamp (24 - static_cast<int> (std::round (18.0 * c)), 2, 24);
    const double levels = std::ldexp (1.0, bits - 1);
    const int holdLength = std::max (static_cast<int> (std::round (15.0 * c)) + 1, 1);
    return {bits, levels, 1.0 / levels, holdLength, c};
}

void Crush::reset() noexcept
{
    holdCounter = 0;
    heldLeft = 0.0;
    heldRight = 0.0;
}

template <typename Sample>
void Crush::process (Sample* left, Sample* right, int numSamples, float amount) noexcept
{
    // NaN also returns here, since it fails the comparison.
    if (!(amount > 0.0f))
        return;

    const Settings s = settings.get ({amount}, [amount] { return settingsFor (amount); });
    const double clean = 1.0 - s.mix;

    for (int k = 0; k < numSamples; ++k)
    {
        const double x = static_cast<double> (left[k]);
        const double y = static_cast<double> (right[k]);

        // The counter runs across blocks, so a hold begun in one block finishes in the next. reset
        // sets it to 0, so the very next sample is taken fresh.
        if (holdCounter <= 0)
        {
            // Rounded in floating point: with 2^23 levels the scaled sample can
            // leave the int range.
            heldLeft = std::round (s.levels * x) * s.step;
            heldRight = std::round (s.levels * y) * s.step;
            holdCounter = s.holdLength;
        }

        left[k] = static_cast<Sample> (heldLeft * s.mix + x * clean);
        right[k] = static_cast<Sample> (heldRight * s.mix + y * clean);
        --holdCounter;
    }
}

template void Crush::process<float> (float*, float*, int, float) noexcept;
template void Crush::process<double> (double*, double*, int, float) noexcept;
