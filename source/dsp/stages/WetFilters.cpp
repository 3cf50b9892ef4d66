#include "dsp/stages/WetFilters.h"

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
    // Both channels in one loop: each filter waits on its own previous output,
    // and the two channels' chains can then run at the same time.
    double lpL = leftState.lowPass, lp2L = leftState.lowPass2;
    double lpR = rightState.lowPass, lp2R = rightState.lowPass2;
    for (int k = 0; k < numSamples; ++k)
    {
        lpL += (static_cast<double> (left[k]) - lpL) * alpha;
        lpR += (static_cast<double> (right[k]) - lpR) * alpha;
        lp2L += (lpL - lp2L) * beta;
        lp2R += (lpR - lp2R) * beta;
        left[k] = static_cast<Sample> (lpL - lp2L);
        right[k] = static_cast<Sample> (lpR - lp2R);
    }
    leftState = {lpL, lp2L};
    rightState = {lpR, lp2R};
}

template <typename Sample>
void WetFilters::process (Sample* left, Sample* right, int numSamples, double highCutHz, double lowCutHz,
                          double sampleRate) noexcept
{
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
