#pragma once

#include "platform/Palette.h"

// How the window's colours follow its state.
namespace EditorColours
{
// Colours of a reverb-mode item id (1 "Deep Space" .. 4 "Void"); ids outside
// that range take the nearest mode.
const Palette::ModeColours& paletteForModeId (int itemId);

// Moves a colour toward its own luminance grey: amount 1 keeps the colour,
// 0 gives the grey (Rec. 709 weights), alpha unchanged.
juce::Colour desaturate (juce::Colour colour, float amount);
} // namespace EditorColours
