#pragma once

#include <juce_core/juce_core.h>

// Finds presets by the names the preset browser shows (file names without
// ".xml", factory folder and user folder). A name both folders hold means the
// user's preset; "Factory/NAME" and "User/NAME" choose explicitly.
namespace PresetLookup
{
struct Found
{
    juce::File file;    // empty when not found
    juce::String error; // why not, and what exists
};

Found find (const juce::String& name);

// Every preset the browser would list, for --list-presets.
juce::String listing();
} // namespace PresetLookup
