/*
 * Runs the wet path's two filters in place on both channels. process looks up the one-pole
 * coefficients for the current corners and rate, and processChannels filters the two channels
 * together. processChannels writes the final filter states back, so consecutive blocks join into
 * one continuous signal until reset zeroes them. The float and double versions come from the
 * explicit instantiations at the end.
 */
#include "dsp/stages/WetFilters.h"

#include "dsp/common/Lanes.h"

#include <cmath>

void WetFilters::reset() noexcept
{
    leftState = {};
    rightState = {};
}

template <typename Sample>
void WetFilters::processChannels (Channel& leftState, Channel& rightState, Sample* left, Sample* right,
                                  int numSamples, double alpha, double beta) noexcept
{
    // Both channels side by side in the two lanes of a vector: each filter
    // waits on its own previous output, and one instruction serves both chains.
    using lanes::Pair;
    const Pair a = lanes::both (alpha);
    const Pair b = lanes::both (beta);
    Pair lp = {leftState.lowPass, rightState.lowPass};
    Pair lp2 = {leftState.lowPass2, rightState.lowPass2};
    for (int k = 0; k < numSamples; ++k)
    {
        // Low-pass at the high-cut corner: each sample moves lp a fraction alpha of the way toward
        // the input.
        lp += (Pair{static_cast<double> (left[k]), static_cast<double> (right[k])} - lp) * a;
        lp2 += (lp - lp2) * b;
        // Subtracting lp2, a slower low-pass of lp, from lp removes the lows and leaves the band
        // between the two corners.
        const Pair out = lp - lp2;
        left[k] = static_cast<Sample> (out[0]);
        right[k] = static_cast<Sample> (out[1]);
    }
    leftState = {lp[0], lp2[0]};
    rightState = {lp[1], lp2[1]};
}

template <typename Sample>
void WetFilters::process (Sample* left, Sample* right, int numSamples, double highCutHz, double lowCutHz,
                          double sampleRate) noexcept
{
    // Each coefficient is 1 - exp(-2π f / rate), keyed by all three values; 20000 Hz at 44100 Hz
    // gives about 0.942, and 20 Hz gives about 0.00285.
    const auto& c =
        coefficients.get ({highCutHz, lowCutHz, sampleRate},
                          [&]
                          {
                              constexpr double twoPi = 6.283185307179586;
                              return Coefficients{1.0 - std::exp (-twoPi * highCutHz / sampleRate),
                                                  1.0 - std::exp (-twoPi * lowCutHz / sampleRate)};
                          });
    processChannels (leftState, rightState, left, right, numSamples, c.alpha, c.beta);
}

template void WetFilters::process<float> (float*, float*, int, double, double, double) noexcept;
template void WetFilters::process<double> (double*, double*, int, double, double, double) noexcept;
