#pragma once

#include "plugin/ParameterTexts.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

// A float parameter whose text parser never yields a non-finite value: the
// framework's parser accepts "nan", and neither snapping nor the range clamp
// would reject it, so a typed "nan" would end up in the host project. Such a
// text keeps the current value instead, and a non-finite value set by a host
// reads as the default's text. Typed numbers are read with their exponent
// bounded (ParameterTexts::typedNumber), so a long one cannot overflow.
class SafeFloatParameter : public juce::AudioParameterFloat
{
public:
    SafeFloatParameter (const juce::ParameterID& parameterID, const juce::String& parameterName,
                        juce::NormalisableRange<float> normalisableRange, float defaultValue,
                        const juce::AudioParameterFloatAttributes& attributes = {})
        : juce::AudioParameterFloat (parameterID, parameterName, normalisableRange, defaultValue,
                                     withDefaultTextForNonFinite (attributes, defaultValue))
        , parseText (attributes.getValueFromStringFunction())
    {
        if (parseText == nullptr)
            parseText = ParameterTexts::typedNumber;
    }

    float getValueForText (const juce::String& text) const override
    {
        const auto parsed = parseText (text);
        return convertTo0to1 (std::isfinite (parsed) ? parsed : get());
    }

private:
    // A host can still set a non-finite value directly. The audio thread and
    // the saved state read it as the default, so its text is the default's too
    // (the text functions would otherwise convert NaN to an integer).
    static juce::AudioParameterFloatAttributes
    withDefaultTextForNonFinite (const juce::AudioParameterFloatAttributes& attributes, float defaultValue)
    {
        auto toText = attributes.getStringFromValueFunction();
        jassert (toText != nullptr); // every parameter of ours brings its text
        if (toText == nullptr)
            return attributes;
        return attributes.withStringFromValueFunction (
            [toText, defaultValue] (float value, int maximumLength)
            { return toText (std::isfinite (value) ? value : defaultValue, maximumLength); });
    }

    std::function<float (const juce::String&)> parseText;
};
