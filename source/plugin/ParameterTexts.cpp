#include "plugin/ParameterTexts.h"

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
    return text.getFloatValue() / 2000.0f;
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
} // namespace ParameterTexts
