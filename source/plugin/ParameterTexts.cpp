#include "plugin/ParameterTexts.h"

#include "state/StateXml.h"

#include <cmath>

namespace ParameterTexts
{
juce::String percent (float value)
{
    // Single precision on purpose: 0.7f × 100 lands exactly on 70, where the
    // same product in double would truncate to 69.
    return juce::String (static_cast<int> (value * 100.0f));
}

juce::String milliseconds (float value)
{
    return juce::String (static_cast<long long> (std::llround (static_cast<double> (value) * 2000.0))) +
           " ms";
}

float millisecondsToValue (const juce::String& text)
{
    return typedNumber (text) / 2000.0f;
}

juce::String decibels (float value)
{
    return juce::String (value, 1) + " dB";
}

juce::String hertz (float value)
{
    return juce::String (value, 2) + " Hz";
}

juce::String twoDecimals (float value)
{
    return juce::String (value, 2);
}

juce::String plainNumber (float value)
{
    return juce::String (value, 0);
}

float typedNumber (const juce::String& text)
{
    // The framework's own float reader is this double, narrowed.
    return static_cast<float> (StateXml::readNumber (text));
}

namespace
{
using ToText = juce::String (*) (float);

ToText toTextFor (ParameterText text)
{
    switch (text)
    {
        case ParameterText::percent:
            return percent;
        case ParameterText::milliseconds:
            return milliseconds;
        case ParameterText::plainNumber:
            return plainNumber;
        case ParameterText::decibels:
            return decibels;
        case ParameterText::hertz:
            return hertz;
        case ParameterText::twoDecimals:
            return twoDecimals;
        case ParameterText::framework:
            break;
    }
    return nullptr;
}
} // namespace

juce::AudioParameterFloatAttributes floatAttributes (ParameterText text)
{
    juce::AudioParameterFloatAttributes attributes;
    if (const auto toText = toTextFor (text))
        attributes =
            attributes.withStringFromValueFunction ([toText] (float value, int) { return toText (value); });
    // Only the pre-delay is typed in other units than its value's.
    const auto fromText = text == ParameterText::milliseconds ? millisecondsToValue : typedNumber;
    return attributes.withValueFromStringFunction (fromText);
}
} // namespace ParameterTexts
