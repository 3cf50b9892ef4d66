/*
 * Applies a ButtonColours set to a text button's fill and text colour ids for off and on.
 */
#include "platform/Palette.h"

namespace Palette
{
void setButtonColours (juce::TextButton& button, const ButtonColours& colours)
{
    button.setColour (juce::TextButton::buttonColourId, colours.fill);
    button.setColour (juce::TextButton::buttonOnColourId, colours.fillOn);
    button.setColour (juce::TextButton::textColourOffId, colours.text);
    button.setColour (juce::TextButton::textColourOnId, colours.textOn);
    // Without an outline the button keeps whatever border colour it already had.
    if (colours.outline.has_value())
        button.setColour (juce::ComboBox::outlineColourId, *colours.outline);
}
} // namespace Palette
