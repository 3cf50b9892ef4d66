#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Strict number reading for the command line: the whole text must be the
// number (no trailing characters, no locale), and only finite values count.
namespace NumberText
{
std::optional<double> toDouble (const juce::String& text);
std::optional<int> toInt (const juce::String& text);

// The shortest text that reads back as the same float: 0.35 rather than
// 0.349999994.
juce::String shortest (float value);
} // namespace NumberText
