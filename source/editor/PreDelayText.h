#pragma once

#include <juce_core/juce_core.h>

// The Pre-delay knob's own texts: its 0..1 value is 0..2000 ms.
namespace PreDelayText
{
// Whole milliseconds, halves away from zero: 0.25 shows as "500 ms".
juce::String fromValue (double value);

// The leading number of the text in milliseconds: "500" and "500 ms" give 0.25.
double toValue (const juce::String& text);
} // namespace PreDelayText
