#pragma once

#include <juce_graphics/juce_graphics.h>

// Vector icons drawn on text buttons, each in a 24 × 24 design box.
namespace IconPaths
{
// Two interlocking chain links, filled together (non-zero winding).
juce::Path link();

// A single eighth note.
juce::Path note();
} // namespace IconPaths
