#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Loads the built Halvenor.vst3 bundle through the framework's own VST3
// hosting, the way a host does.
struct HostedPlugin
{
    static juce::String bundlePath();
    static std::unique_ptr<juce::PluginDescription> describe();
    static std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate = 48000.0, int blockSize = 512);
};

// Sets a hosted parameter (found by its display name) to a normalised value.
void setHostedParameter (juce::AudioPluginInstance& plugin, const juce::String& name, float normalised);
