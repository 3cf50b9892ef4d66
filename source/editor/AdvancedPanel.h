#pragma once

#include "editor/KnobControl.h"
#include "platform/Palette.h"

#include <functional>
#include <initializer_list>
#include <vector>

// Base of the three side panels (Noise, Pulse, Duck) that slide open below
// the window's upper area: a translucent well with a close button and a row
// of knobs in the panel's accent colour.
class AdvancedPanel : public juce::Component
{
public:
    using KnobControl = ui::KnobControl;

    AdvancedPanel (juce::AudioProcessorValueTreeState& parameters, juce::Colour accentColour);
    ~AdvancedPanel() override;

    void paint (juce::Graphics&) override;

    // One knob a column, in the order they were set up (Noise, Duck).
    void resized() override;

    // Recolours the knobs (accent) and their labels; only what changed repaints.
    void applyColours (juce::Colour accent, juce::Colour labelColour);

    // Called by the close button; the editor closes the panel.
    std::function<void()> onClose;

    juce::TextButton closeButton{juce::String::charToString (0x00d7)};

    const std::vector<KnobControl*>& getKnobs() const { return knobs; }

protected:
    // Sets up one knob: rotary, editable 56 × 14 text box, the panel's accent,
    // a monospaced caption, attached to `id`.
    void initKnob (KnobControl& knob, const juce::String& labelText, const juce::String& id);

    // One knob of a panel's row: the control, its caption and its parameter.
    struct KnobSetup
    {
        KnobControl& knob;
        const char* labelText;
        const char* id;
    };
    // initKnob for each, in column order.
    void initKnobs (std::initializer_list<KnobSetup> row);

    // Sizes shared by the panels' layouts; s = panel width / 800.
    struct Metrics
    {
        float s;
        int pad, gap, inner, margin, labelHeight;
    };
    Metrics metrics() const;
    void placeCloseButton (const Metrics&);

    juce::AudioProcessorValueTreeState& parameters;
    const juce::Colour accent;
    std::vector<KnobControl*> knobs; // every knob of the panel, for recolouring

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedPanel)
};
