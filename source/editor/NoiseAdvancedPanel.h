#pragma once

#include "editor/AdvancedPanel.h"

// Secondary settings of the noise layer: its colour, body, the rate and the
// depth of its slow level movement.
class NoiseAdvancedPanel : public AdvancedPanel
{
public:
    explicit NoiseAdvancedPanel (juce::AudioProcessorValueTreeState& parameters,
                                 juce::Colour accentColour = Palette::noiseAccent);

    KnobControl colourKnob, bodyKnob, decayKnob, distanceKnob;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoiseAdvancedPanel)
};
