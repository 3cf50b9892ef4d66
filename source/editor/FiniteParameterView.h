#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ui
{
// The editor shows every parameter as the audio thread plays it: a
// non-finite value as the parameter's default, any other value clamped to
// the parameter's range (the rule of ParameterReader). Every control, colour
// and animation that follows a parameter reads it through here, so a value a
// host should never have sent shows sensibly, and the next sensible value is
// followed as usual.
float finiteClampedValue (const juce::RangedAudioParameter& parameter, float plainValue) noexcept;

// The current raw value of parameter `id`, seen the same way; 0 when the tree
// has no such parameter.
float finiteClampedValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id);

// "Clouds" (0..100, not a host parameter, default 0), seen the same way.
float finiteClampedClouds (float clouds) noexcept;
} // namespace ui
