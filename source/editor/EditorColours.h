#pragma once

#include <juce_graphics/juce_graphics.h>

// Colours of the editor that are not tied to a single control.
namespace EditorColours
{
inline const juce::Colour cream{0xffe8d9b8};    // accents, values, title
inline const juce::Colour sand{0xffc4bfa8};     // labels and idle button texts
inline const juce::Colour charcoal{0xff3a3b40}; // knob tracks, boxes, section rules
inline const juce::Colour headerShade{0x14000000};
inline const juce::Colour headerRule{0xff505258};
inline const juce::Colour headerHighlight{0x04ffffff};
inline const juce::Colour columnRule{0xff2e2f38};
inline const juce::Colour caption{0xff9a9a9e};
inline const juce::Colour brand{0xff666666};

// The window's background colours for one reverb mode: `light` shows at the
// left edge as Low Cut rises, `dark` at the right edge as High Cut falls.
struct ModePalette
{
    juce::Colour base, light, dark;
};

// Palette for a reverb-mode item id (1 "Deep Space" .. 4 "Void"); ids outside
// that range take the nearest mode.
ModePalette paletteForModeId (int itemId);

// Moves a colour toward its own luminance grey: amount 1 keeps the colour,
// 0 gives the grey (Rec. 709 weights), alpha unchanged.
juce::Colour desaturate (juce::Colour colour, float amount);
} // namespace EditorColours
