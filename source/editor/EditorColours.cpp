#include "editor/EditorColours.h"

namespace EditorColours
{
ModePalette paletteForModeId (int itemId)
{
    static const ModePalette palettes[] = {
        {juce::Colour (0xff262a3a), juce::Colour (0xff353b52), juce::Colour (0xff141724)}, // Deep Space
        {juce::Colour (0xff3a3830), juce::Colour (0xff4a4840), juce::Colour (0xff252420)}, // Nebula
        {juce::Colour (0xff2a3540), juce::Colour (0xff384856), juce::Colour (0xff1a232c)}, // Aurora
        {juce::Colour (0xff1c1a24), juce::Colour (0xff2a2634), juce::Colour (0xff0e0c14)}, // Void
    };
    return palettes[juce::jlimit (1, 4, itemId) - 1];
}

juce::Colour desaturate (juce::Colour colour, float amount)
{
    const auto a = juce::jlimit (0.0f, 1.0f, amount);
    const auto luminance =
        0.2126f * colour.getFloatRed() + 0.7152f * colour.getFloatGreen() + 0.0722f * colour.getFloatBlue();
    const auto grey = static_cast<juce::uint8> (
        luminance <= 0.0f ? 0 : (luminance >= 1.0f ? 255 : juce::roundToInt (luminance * 255.0f)));
    return juce::Colour (grey, grey, grey, colour.getAlpha()).interpolatedWith (colour, a);
}
} // namespace EditorColours
