/*
 * Maps each side panel to its toggle button and panel, and keeps the toggles, the A/B buttons and
 * the main knobs in step with the editor's and processor's state. togglePanel reads the toggle's
 * already flipped state and asks the slides to start that panel's slide. updateAbButtons mirrors
 * the processor's active slot, and reverbModeChanged enables or dims each main knob by the
 * selected mode's row of activeSlots.
 */
#include "editor/EditorTables.h"
#include "editor/PluginEditor.h"
#include "state/ReverbMode.h"

VelmoraAudioProcessorEditor::SidePanelControls VelmoraAudioProcessorEditor::controlsFor (SidePanel panel)
{
    switch (panel)
    {
        case SidePanel::noise:
            return {noisePanelButton, noisePanel};
        case SidePanel::pulse:
            return {wobblePanelButton, wobblePanel};
        case SidePanel::duck:
            // Duck breaks out to the return below, which also serves any value outside the three
            // cases, so every call returns a pair.
            break;
    }
    return {duckPanelButton, duckPanel};
}

juce::TextButton& VelmoraAudioProcessorEditor::toggleFor (SidePanel panel)
{
    return controlsFor (panel).toggle;
}

AdvancedPanel& VelmoraAudioProcessorEditor::panelFor (SidePanel panel)
{
    return controlsFor (panel).panel;
}

// The toggle has already flipped (it toggles on click); a click while the
// panel's own slide runs is ignored by the panel.
void VelmoraAudioProcessorEditor::togglePanel (SidePanel panel)
{
    auto& toggle = toggleFor (panel);
    const auto on = toggle.getToggleState();
    // When the slides refuse, the "+" or "-" text is left as it was.
    if (!slides.toggle (panel, on))
        return;
    toggle.setButtonText (on ? "-" : "+");
}

void VelmoraAudioProcessorEditor::toggleNoiseAdvancedPanel()
{
    togglePanel (SidePanel::noise);
}

void VelmoraAudioProcessorEditor::toggleWobbleAdvancedPanel()
{
    togglePanel (SidePanel::pulse);
}

void VelmoraAudioProcessorEditor::toggleDuckAdvancedPanel()
{
    togglePanel (SidePanel::duck);
}

void VelmoraAudioProcessorEditor::updateAbButtons()
{
    // The arrow points from the active slot to the one a copy overwrites.
    static const juce::String arrowRight = juce::String::charToString (0x1405);
    static const juce::String arrowLeft = juce::String::charToString (0x140a);
    const auto active = audioProcessor.activeAbSlot;
    abButtonA.setToggleState (active == 0, juce::dontSendNotification);
    abButtonB.setToggleState (active == 1, juce::dontSendNotification);
    // Any active slot other than 0 shows the left arrow.
    abCopyButton.setButtonText (active != 0 ? arrowLeft : arrowRight);
}

void VelmoraAudioProcessorEditor::reverbModeChanged()
{
    // The box's item IDs start at 1, so "Nebula" has ID 2 and gives index 1.
    const auto mode = reverbModeFrom (reverbModeBox.getSelectedId() - 1);
    for (size_t k = 0; k < mainKnobs.size(); ++k)
    {
        const auto active = activeSlots[indexOf (mode)][k];
        for (auto* c : {static_cast<juce::Component*> (&mainKnobs[k].slider),
                        static_cast<juce::Component*> (&mainKnobs[k].label)})
        {
            c->setEnabled (active);
            // Knobs the mode does not use stay visible but cannot be dragged, at 35% opacity.
            c->setAlpha (active ? 1.0f : 0.35f);
        }
    }
}
