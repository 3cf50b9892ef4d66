#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Loads the Halvenor.vst3 bundle through the framework's own VST3 hosting,
// the way a host does. The bundle under test is the one this build made, or
// the one the environment variable HALVENOR_VST3_BUNDLE names (a packaged or
// installed copy, which the same tests then check).
struct HostedPlugin
{
    static juce::String bundlePath();
    static juce::String builtBundlePath();
    static std::unique_ptr<juce::PluginDescription> describe (const juce::String& bundle = bundlePath());
    static std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate = 48000.0, int blockSize = 512);
    // Creates an instance of what describe() found, and nothing else.
    static std::unique_ptr<juce::AudioPluginInstance> load (const juce::PluginDescription& description,
                                                            double sampleRate, int blockSize);
    static std::unique_ptr<juce::AudioPluginInstance>
    loadFrom (const juce::String& bundle, double sampleRate = 48000.0, int blockSize = 512);
};

// The Halvenor.lv2 bundle through the framework's LV2 hosting: its folder
// joins the search path and the plug-in is found by its URI. As above, the
// environment variable HALVENOR_LV2_BUNDLE may name another copy to test.
struct HostedLv2Plugin
{
    static juce::String uri();
    static juce::String bundlePath();
    static juce::String builtBundlePath();
    static std::unique_ptr<juce::PluginDescription> describe();
    static std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate = 48000.0, int blockSize = 512);
    static std::unique_ptr<juce::AudioPluginInstance>
    loadFrom (const juce::String& bundle, double sampleRate = 48000.0, int blockSize = 512);
};

// Sets a hosted parameter (found by its display name) to a normalised value.
void setHostedParameter (juce::AudioPluginInstance& plugin, const juce::String& name, float normalised);

// The hosted parameter with this display name, or null.
juce::AudioProcessorParameter* findHostedParameter (juce::AudioPluginInstance& plugin,
                                                    const juce::String& name);
