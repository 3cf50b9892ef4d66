/*
 * Picks a reverb mode's palette and fades colours toward grey; makeBackgroundLook uses both.
 */
#include "editor/EditorColours.h"

namespace EditorColours
{
const Palette::ModeColours& paletteForModeId (int itemId)
{
    // Ids are clamped to 1..4 first, so 0 gives the first palette and 7 the fourth.
    return Palette::modeColours[static_cast<size_t> (juce::jlimit (1, 4, itemId) - 1)];
}

juce::Colour desaturate (juce::Colour colour, float amount)
{
    const auto a = juce::jlimit (0.0f, 1.0f, amount);
    const auto luminance =
        0.2126f * colour.getFloatRed() + 0.7152f * colour.getFloatGreen() + 0.0722f * colour.getFloatBlue();
    // Example: pure red has luminance 0.2126, which gives grey 54.
    const auto grey = static_cast<juce::uint8> (
        luminance <= 0.0f ? 0 : (luminance >= 1.0f ? 255 : juce::roundToInt (luminance * 255.0f)));
    return juce::Colour (grey, grey, grey, colour.getAlpha()).interpolatedWith (colour, a);
}
} // namespace EditorColours
