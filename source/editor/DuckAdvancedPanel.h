#pragma once

#include "editor/AdvancedPanel.h"

// Secondary settings of the ducker: how fast it reacts and lets go, and how
// far ahead it listens.
class DuckAdvancedPanel : public AdvancedPanel
{
public:
    explicit DuckAdvancedPanel (juce::AudioProcessorValueTreeState& parameters,
                                juce::Colour accentColour = Palette::duckAccent);

    KnobControl attackKnob, releaseKnob, lookaheadKnob;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DuckAdvancedPanel)
};
