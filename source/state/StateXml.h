#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The XML form of the parameter tree shared by host sessions and preset files:
// a root "STATE" with one "PARAM" child (id, value) per parameter.
namespace StateXml
{
// The shortest decimal text that reads back as the same double, always with a
// decimal point: 0.4021406, -0.1631875, 3.0, 14120.0.
juce::String formatNumber (double value);

// A number text from outside with its exponent bounded: the framework's number
// reader gathers an exponent's digits in an int, which overflows (undefined
// behaviour) on a long one. An exponent of more than five significant digits
// becomes 99999 with its sign; values are at most a few thousand characters
// long, so the number still reads as the same zero or infinity. Other texts
// come back unchanged.
juce::String withBoundedExponent (const juce::String& text);

// Reads a number from outside as the framework does (leading white space,
// "nan", "inf", anything after the number ignored; no number reads as 0),
// through withBoundedExponent.
double readNumber (const juce::String& text);

// The tree as XML with every parameter's "value" written from the parameter's
// current value in the format above (the framework's own writer prints up to
// seventeen digits and can carry texts a restore left in the tree). A
// non-finite value, which only a host's automation can set, is written as
// the parameter's default.
std::unique_ptr<juce::XmlElement> fromParameters (juce::AudioProcessorValueTreeState& parameters);

// A preset file read and parsed through SafeXmlReader: only a regular file (or
// a link to one) of at most SafeXmlReader::maxTextBytes is read. Null when the
// file is missing, not a regular file, too large, refused or unparsable.
std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);

// Reads the framework's binary container (magic number, text length, text)
// like the framework does, but parses through SafeXmlReader and never reads
// past the end of `data`. The text ends at its first zero byte or at the
// declared length, whichever comes first. Null for empty, truncated, foreign
// or refused data.
std::unique_ptr<juce::XmlElement> fromBinary (const void* data, int sizeInBytes);

// Prepares a restored or loaded tree for the parameter tree, so that no
// restore can make a value non-finite and what is restored saves again as
// it was restored:
// - every "PARAM" value that reads as NaN or infinity becomes the parameter's
//   default (finite values stay; the parameters clamp them to range), and a
//   value's exponent is bounded (withBoundedExponent) before the framework
//   reads it;
// - children of any other tag that carry a parameter's "id" are removed: the
//   framework would apply their values too, after the "PARAM" child's.
void sanitise (juce::XmlElement& root, juce::AudioProcessorValueTreeState& parameters);

// Prepares a restored tree so that replacing the parameter tree with it keeps
// the current value of every parameter the tree does not mention (the
// framework would reset those to their defaults) and carries no children
// for identifiers that are not parameters.
void completeWithCurrentValues (juce::XmlElement& root, juce::AudioProcessorValueTreeState& parameters);

// Restores a session or preset tree whose root tag already matched the
// parameter tree's (in any case): gives it the tree's exact tag, prepares it
// with `sanitise` and `completeWithCurrentValues`, and replaces the tree's
// state with it.
void restoreInto (juce::XmlElement& root, juce::AudioProcessorValueTreeState& parameters);
} // namespace StateXml
