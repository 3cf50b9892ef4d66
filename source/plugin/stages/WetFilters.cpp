/*
 * Band-limits the wet signal per channel with two chained one-pole filters whose state persists
 * across calls until reset.
 */
#include "plugin/stages/WetFilters.h"

#include <cmath>

void WetFilters::reset() noexcept
{
    leftState = {};
    rightState = {};
}

template <typename Sample>
void WetFilters::processChannel (Channel& state, Sample* samples, int numSamples, double alpha,
                                 double beta) noexcept
{
    double lp = state.lowPass;
    double lp2 = state.lowPass2;
    for (int k = 0; k < numSamples; ++k)
    {
        // lp low-passes at highCutHz; lp2 follows lp at lowCutHz, so lp - lp2 drops what lies
        // below the low cut.
        lp += (static_cast<double> (samples[k]) - lp) * alpha;
        lp2 += (lp - lp2) * beta;
        samples[k] = static_cast<Sample> (lp - lp2);
    }
    state.lowPass = lp;
    state.lowPass2 = lp2;
}

template <typename Sample>
void WetFilters::process (Sample* left, Sample* right, int numSamples, double highCutHz, double lowCutHz,
                          double sampleRate) noexcept
{
    constexpr double twoPi = 6.283185307179586;
    // At 48000 Hz a 20000 Hz cut gives 1 - exp(-2.618), about 0.93, and a 20 Hz cut about 0.0026.
    const double alpha = 1.0 - std::exp (-twoPi * highCutHz / sampleRate);
    const double beta = 1.0 - std::exp (-twoPi * lowCutHz / sampleRate);
    processChannel (leftState, left, numSamples, alpha, beta);
    processChannel (rightState, right, numSamples, alpha, beta);
}

template void WetFilters::process<float> (float*, float*, int, double, double, double) noexcept;
template void WetFilters::process<double> (double*, double*, int, double, double, double) noexcept;
