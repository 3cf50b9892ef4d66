#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The XML form of the parameter tree shared by host sessions and preset files:
// a root "STATE" with one "PARAM" child (id, value) per parameter.
namespace StateXml
{
// The shortest decimal text that reads back as the same double, always with a
// decimal point: 0.4021406, -0.1631875, 3.0, 14120.0.
juce::String formatNumber (double value);

// The tree as XML with every parameter's "value" written from the parameter's
// current value in the format above (the framework's own writer prints up to
// seventeen digits and can carry texts a restore left in the tree).
std::unique_ptr<juce::XmlElement> fromParameters (juce::AudioProcessorValueTreeState& parameters);

// Replaces every "PARAM" value that reads as NaN or infinity with the
// parameter's default, so that no restored state can make a value non-finite.
// Finite values are left as they are; the parameters clamp them to range.
void replaceNonFiniteValues (juce::XmlElement& root, juce::AudioProcessorValueTreeState& parameters);

// Prepares a restored tree so that replacing the parameter tree with it keeps
// the current value of every parameter the tree does not mention (the
// framework would reset those to their defaults) and carries no children
// for identifiers that are not parameters.
void completeWithCurrentValues (juce::XmlElement& root, juce::AudioProcessorValueTreeState& parameters);
} // namespace StateXml
