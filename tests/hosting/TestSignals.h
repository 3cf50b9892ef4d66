#pragma once

#include "support/TestSignals.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

// Reproducible test signals and the checks a host's validator makes on
// what comes out of a plug-in.
namespace testsignals
{
// Full-scale white noise from a fixed seed, different on every channel.
template <typename Sample>
void fillNoise (juce::AudioBuffer<Sample>& buffer, uint32_t seed, Sample level = Sample (1))
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        LcgNoise noise (seed * 2654435761u + static_cast<uint32_t> (c) * 40503u + 1u);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (c, i, noise.next<Sample>() * level);
    }
}

struct OutputReport
{
    int nonFinite = 0;
    int subnormal = 0;
    double peak = 0.0;
};

template <typename Sample>
OutputReport inspect (const juce::AudioBuffer<Sample>& buffer, int channels)
{
    OutputReport report;
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto x = buffer.getSample (c, i);
            if (!std::isfinite (x))
                ++report.nonFinite;
            else if (std::fpclassify (x) == FP_SUBNORMAL)
                ++report.subnormal;
            else
                report.peak = std::max (report.peak, std::abs (static_cast<double> (x)));
        }
    return report;
}
} // namespace testsignals
