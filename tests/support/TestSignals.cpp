/*
 * Builds stereo test signals as two equal-length double channels.
 */
#include "support/TestSignals.h"

#include <random>

std::vector<std::vector<double>> impulse (int length, double amplitude, int at)
{
    std::vector<std::vector<double>> signal (2, std::vector<double> (static_cast<size_t> (length), 0.0));
    // `at` must lie in [0, length); both channels get the same single sample.
    signal[0][static_cast<size_t> (at)] = amplitude;
    signal[1][static_cast<size_t> (at)] = amplitude;
    return signal;
}

std::vector<std::vector<double>> whiteNoise (int length, double amplitude, unsigned seed)
{
    // The same seed always gives the same noise. The left channel is filled in full before the
    // right, so the two channels differ.
    std::mt19937 generator (seed);
    std::uniform_real_distribution<double> distribution (-amplitude, amplitude);
    std::vector<std::vector<double>> signal (2, std::vector<double> (static_cast<size_t> (length)));
    for (auto& channel : signal)
        for (auto& sample : channel)
            sample = distribution (generator);
    return signal;
}
