/*
 * Sets up the noise layer's secondary panel: four knobs captioned Colour, Body, Decay and
 * Distance, bound through initKnobs to NoiseHC, NoiseLC, NoiseDec and NoiseDist.
 */
#include "editor/NoiseAdvancedPanel.h"

#include "state/ParameterIDs.h"

NoiseAdvancedPanel::NoiseAdvancedPanel (juce::AudioProcessorValueTreeState& tree, juce::Colour accentColour)
    : AdvancedPanel (tree, accentColour)
{
    initKnobs ({{colourKnob, "Colour", ParamID::NoiseHC},
                {bodyKnob, "Body", ParamID::NoiseLC},
                {decayKnob, "Decay", ParamID::NoiseDec},
                {distanceKnob, "Distance", ParamID::NoiseDist}});
}
