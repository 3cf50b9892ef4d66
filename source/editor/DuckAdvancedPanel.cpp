/*
 * Fills the duck panel's row with three knobs, attack, release and lookahead, each attached to its
 * duck parameter in that order.
 */
#include "editor/DuckAdvancedPanel.h"

#include "state/ParameterIDs.h"

DuckAdvancedPanel::DuckAdvancedPanel (juce::AudioProcessorValueTreeState& tree, juce::Colour accentColour)
    : AdvancedPanel (tree, accentColour)
{
    initKnobs ({{attackKnob, "Attack", ParamID::DuckAttack},
                {releaseKnob, "Release", ParamID::DuckRelease},
                {lookaheadKnob, "Lookahead", ParamID::DuckLookahead}});
}
