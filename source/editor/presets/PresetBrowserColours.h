#pragma once

#include <juce_graphics/juce_graphics.h>

// The preset browser's palette: dark ink on a cream panel.
namespace PresetBrowserColours
{
inline const juce::Colour cream{0xffe8d9b8};
inline const juce::Colour ink{0xff1a1b1f};
inline const juce::Colour grey{0xff5a5b60};
inline const juce::Colour rule{0xffd8c8a0};
} // namespace PresetBrowserColours
