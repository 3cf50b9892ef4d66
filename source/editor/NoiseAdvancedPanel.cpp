#include "editor/NoiseAdvancedPanel.h"

#include "state/ParameterIDs.h"

NoiseAdvancedPanel::NoiseAdvancedPanel (juce::AudioProcessorValueTreeState& tree, juce::Colour accentColour)
    : AdvancedPanel (tree, accentColour)
{
    initKnob (colourKnob, "Colour", ParamID::NoiseHC);
    initKnob (bodyKnob, "Body", ParamID::NoiseLC);
    initKnob (decayKnob, "Decay", ParamID::NoiseDec);
    initKnob (distanceKnob, "Distance", ParamID::NoiseDist);
}
