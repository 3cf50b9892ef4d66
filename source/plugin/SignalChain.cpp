#include "plugin/PluginProcessor.h"

#include <algorithm>
#include <cmath>

namespace
{
// A broken plug-in upstream can hand us NaN or infinity. Such samples count as
// silence wherever the chain reads its inputs (main and sidechain), so one bad
// sample can never poison a reverb tail. Finite samples are left untouched.
template <typename Sample>
void silenceNonFiniteSamples (Sample* const* channels, int numChannels, int numSamples) noexcept
{
    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            if (!std::isfinite (channels[c][i]))
                channels[c][i] = Sample (0);
}

template <typename Sample>
bool allFinite (const Sample* data, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        if (!std::isfinite (data[i]))
            return false;
    return true;
}
} // namespace

template <typename Sample>
void VelmoraAudioProcessor::processBlockImpl (juce::AudioBuffer<Sample>& buffer)
{
    if (resetRequested.exchange (false))
        resetProcessingState();

    const auto numChannels = std::min (buffer.getNumChannels(), 4);
    const auto numSamples = buffer.getNumSamples();
    if (numChannels < 2 || numSamples <= 0)
        return;

    const bool hostMarkedSilent = buffer.hasBeenCleared();
    auto* const* channels = buffer.getArrayOfWritePointers();
    silenceNonFiniteSamples (channels, numChannels, numSamples);

    for (int start = 0; start < numSamples; start += blockCapacity)
    {
        const auto length = std::min (blockCapacity, numSamples - start);
        Sample* chunk[4] = {};
        for (int c = 0; c < numChannels; ++c)
            chunk[c] = channels[c] + start;
        processChunk (chunk, numChannels, length, hostMarkedSilent);
    }
}

template <typename Sample>
void VelmoraAudioProcessor::processChunk (Sample* const* channels, int numChannels, int numSamples,
                                          bool hostMarkedSilent)
{
    Sample* const left = channels[0];
    Sample* const right = channels[1];

    const bool bypassed = params.isOn (Param::Bypass);
    bypassDelay.process (left, right, numSamples, bypassed);
    if (bypassed)
        return;

    const auto mode = params.truncated (Param::ReverbMode);
    if (mode != currentReverbMode)
        currentReverbMode = mode;

    const auto count = static_cast<size_t> (numSamples);
    if (hostMarkedSilent)
    {
        std::fill_n (dryLeft.begin(), count, 0.0);
        std::fill_n (dryRight.begin(), count, 0.0);
    }
    else
    {
        std::copy_n (left, count, dryLeft.begin());
        std::copy_n (right, count, dryRight.begin());
    }

    // Last line of defence: should anything still turn non-finite, the block
    // is silenced and the chain starts afresh instead of emitting it.
    if (!allFinite (left, numSamples) || !allFinite (right, numSamples))
    {
        for (int c = 0; c < numChannels; ++c)
            std::fill_n (channels[c], count, Sample (0));
        resetProcessingState();
    }
}

template void VelmoraAudioProcessor::processBlockImpl (juce::AudioBuffer<float>&);
template void VelmoraAudioProcessor::processBlockImpl (juce::AudioBuffer<double>&);
