#pragma once

#include "state/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Value-to-text and text-to-value conversions shared by the host, the editor's
// text boxes and the tests.
namespace ParameterTexts
{
// Integer part of value × 100, truncated toward zero: 0.7 shows as 70, 0.999 as 99.
juce::String percent (float value);

// Value × 2000 rounded to the nearest integer (halves away from zero) plus " ms".
juce::String milliseconds (float value);

// The leading number of the text divided by 2000: "500" gives 0.25.
float millisecondsToValue (const juce::String& text);

juce::String decibels (float value);    // one decimal place and " dB"
juce::String hertz (float value);       // two decimal places and " Hz"
juce::String twoDecimals (float value); // two decimal places, no unit

// The value as a plain number with no fixed decimals: "20000" for the filter corners.
juce::String plainNumber (float value);

// The leading number of a typed text, as the framework reads it ("nan" and
// "inf" included, no number reads as 0), with its exponent bounded so that no
// text from outside can overflow the reader.
float typedNumber (const juce::String& text);

// The text functions of a continuous parameter's text kind.
juce::AudioParameterFloatAttributes floatAttributes (ParameterText text);
} // namespace ParameterTexts
