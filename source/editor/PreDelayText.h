#pragma once

#include <juce_core/juce_core.h>

// The Pre-delay knob's own texts: its 0..1 value is 0..2000 ms.
namespace PreDelayText
{
// Whole milliseconds, halves away from zero: 0.25 shows as "500 ms". A value
// that is not finite shows as `fallback` does (the parameter's default, which
// is what the audio thread plays for such a value).
juce::String fromValue (double value, double fallback);

// The leading number of the text in milliseconds: "500" and "500 ms" give
// 0.25. A text whose number is not finite ("nan", "inf", an exponent too
// large for a double) gives `current`, so typing it leaves the knob where it was.
double toValue (const juce::String& text, double current);
} // namespace PreDelayText
