/*
 * Centres the preset name and turns each press other than a right-button one into a call of
 * `onClick`, when one is set.
 */
#include "editor/PresetSelector.h"

namespace ui
{
PresetSelector::PresetSelector()
{
    setJustificationType (juce::Justification::centred);
}

void PresetSelector::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    if (onClick)
        onClick();
}
} // namespace ui
