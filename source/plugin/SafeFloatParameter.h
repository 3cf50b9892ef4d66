#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

// A float parameter whose text parser never yields a non-finite value: the
// framework's parser accepts "nan", and neither snapping nor the range clamp
// would reject it, so a typed "nan" would end up in the host project. Such a
// text keeps the current value instead.
class SafeFloatParameter : public juce::AudioParameterFloat
{
public:
    SafeFloatParameter (const juce::ParameterID& parameterID, const juce::String& parameterName,
                        juce::NormalisableRange<float> normalisableRange, float defaultValue,
                        const juce::AudioParameterFloatAttributes& attributes = {})
        : juce::AudioParameterFloat (parameterID, parameterName, normalisableRange, defaultValue, attributes)
        , parseText (attributes.getValueFromStringFunction())
    {
        if (parseText == nullptr)
            parseText = [] (const juce::String& text) { return text.getFloatValue(); };
    }

    float getValueForText (const juce::String& text) const override
    {
        const auto parsed = parseText (text);
        return convertTo0to1 (std::isfinite (parsed) ? parsed : get());
    }

private:
    std::function<float (const juce::String&)> parseText;
};
