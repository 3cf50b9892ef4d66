#pragma once

#include "support/Workloads.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdio>
#include <memory>

// Setting Halvenor up for one mode and workload through the hosted VST3.
namespace bench
{
// Halvenor's settings travel as its own session state inside the VST3 host's
// state container: that is the one way to reach "Clouds", which is not a host
// parameter. The container holds the plug-in's own state in base64 under
// "IComponent".
inline std::unique_ptr<juce::XmlElement> containerOf (const juce::MemoryBlock& block)
{
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
}

inline std::unique_ptr<juce::XmlElement> ownStateIn (const juce::XmlElement& container)
{
    const auto* component = container.getChildByName ("IComponent");
    if (component == nullptr)
        return nullptr;
    juce::MemoryBlock own;
    own.fromBase64Encoding (component->getAllSubText());
    return juce::AudioProcessor::getXmlFromBinary (own.getData(), static_cast<int> (own.getSize()));
}

// The container read right after loading (all defaults) with one mode's and
// workload's settings written in; empty if the container is not as expected.
inline juce::MemoryBlock halvenorState (const juce::MemoryBlock& defaults, int mode, Workload w)
{
    auto container = containerOf (defaults);
    auto state = container != nullptr ? ownStateIn (*container) : nullptr;
    if (state == nullptr)
        return {};
    for (const auto& setting : settingsFor (mode, w))
        if (auto* param = state->getChildByAttribute ("id", setting.id))
            param->setAttribute ("value", static_cast<double> (setting.value));
    state->setAttribute ("clouds", static_cast<double> (cloudsFor (w)));

    juce::MemoryBlock changed;
    juce::AudioProcessor::copyXmlToBinary (*state, changed);
    auto* component = container->getChildByName ("IComponent");
    component->deleteAllTextElements();
    component->addTextElement (changed.toBase64Encoding());
    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*container, result);
    return result;
}

// Reads the state back from the plug-in: were the settings not taken, the
// figures would silently describe the wrong workload.
inline bool settingsTookEffect (juce::AudioPluginInstance& plugin, int mode, Workload w)
{
    juce::MemoryBlock block;
    plugin.getStateInformation (block);
    const auto container = containerOf (block);
    const auto state = container != nullptr ? ownStateIn (*container) : nullptr;
    if (state == nullptr)
        return false;
    for (const auto& setting : settingsFor (mode, w))
    {
        const auto* param = state->getChildByAttribute ("id", setting.id);
        if (param == nullptr ||
            std::abs (param->getDoubleAttribute ("value") - static_cast<double> (setting.value)) > 1e-6)
            return false;
    }
    return std::abs (state->getDoubleAttribute ("clouds") - static_cast<double> (cloudsFor (w))) < 1e-6;
}

// Sets one mode's and workload's settings; false (with a message) if they did not take.
inline bool applySettings (juce::AudioPluginInstance& halvenor, const juce::MemoryBlock& defaults, int mode,
                           Workload workload)
{
    const auto state = halvenorState (defaults, mode, workload);
    halvenor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    if (settingsTookEffect (halvenor, mode, workload))
        return true;
    std::fprintf (stderr, "Halvenor did not take the settings of %s / %s\n",
                  kModeNames[static_cast<size_t> (mode)], nameOf (workload));
    return false;
}
} // namespace bench
