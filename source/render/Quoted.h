#pragma once

#include <juce_core/juce_core.h>

// A name or value from the command line as messages show it: in double quotes.
inline juce::String quoted (const juce::String& text)
{
    return "\"" + text + "\"";
}
