#include "plugin/ParameterTexts.h"

#include "state/StateXml.h"

#include <cmath>
#include <iterator>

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

// Indexed by ParameterText; switches and choices show the framework's texts.
constexpr ToText toTexts[] = {nullptr, percent, milliseconds, plainNumber, decibels, hertz, twoDecimals};
static_assert (std::size (toTexts) == static_cast<std::size_t> (ParameterText::twoDecimals) + 1);
} // namespace

juce::AudioParameterFloatAttributes floatAttributes (ParameterText text)
{
    juce::AudioParameterFloatAttributes attributes;
    if (const auto toText = toTexts[static_cast<std::size_t> (text)])
        attributes =
            attributes.withStringFromValueFunction ([toText] (float value, int) { return toText (value); });
    // Only the pre-delay is typed in other units than its value's.
    const auto fromText = text == ParameterText::milliseconds ? millisecondsToValue : typedNumber;
    return attributes.withValueFromStringFunction (fromText);
}
} // namespace ParameterTexts
