#pragma once

#include "plugin/PluginProcessor.h"

#include <vector>

// Reading and writing the processor's parameters in their plain units, the way
// tests compare states.
inline float plain (VelmoraAudioProcessor& processor, const char* id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

// Sets a plain value as a host would, through the normalised value.
inline void setPlain (VelmoraAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Every parameter's normalised value, in the processor's order.
inline std::vector<float> allValues (juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());
    return values;
}
