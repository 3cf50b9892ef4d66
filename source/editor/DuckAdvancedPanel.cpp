#include "editor/DuckAdvancedPanel.h"

#include "state/ParameterIDs.h"

DuckAdvancedPanel::DuckAdvancedPanel (juce::AudioProcessorValueTreeState& tree, juce::Colour accentColour)
    : AdvancedPanel (tree, accentColour)
{
    initKnob (attackKnob, "Attack", ParamID::DuckAttack);
    initKnob (releaseKnob, "Release", ParamID::DuckRelease);
    initKnob (lookaheadKnob, "Lookahead", ParamID::DuckLookahead);
}
