#pragma once

#include "support/ReferenceRender.h"

#include <juce_audio_basics/juce_audio_basics.h>

// Moving the reference input into a host's buffer one block at a time, and
// the processed block out into a render, for the hosts that hand the plug-in
// a framework buffer (the processor in-process, the VST3 through its host).
namespace reference
{
// Resizes `buffer` to `length` frames (keeping its channel count) and fills it
// with the input from `start` on: the two main channels, then the sidechain's
// where the buffer has them.
template <typename Sample>
void loadBlock (juce::AudioBuffer<Sample>& buffer, const Signals& input, size_t start, int length)
{
    const auto channels = buffer.getNumChannels();
    buffer.setSize (channels, length, false, false, true);
    for (int c = 0; c < channels; ++c)
    {
        const auto& source =
            c < 2 ? input.main[static_cast<size_t> (c)] : input.sidechain[static_cast<size_t> (c - 2)];
        for (int i = 0; i < length; ++i)
            buffer.setSample (c, i, static_cast<Sample> (source[start + static_cast<size_t> (i)]));
    }
}

// Appends the two output channels of a processed block to `render`.
template <typename Sample>
void appendBlock (Render& render, const juce::AudioBuffer<Sample>& buffer)
{
    for (size_t c = 0; c < 2; ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            render.channels[c].push_back (static_cast<double> (buffer.getSample (static_cast<int> (c), i)));
}
} // namespace reference
