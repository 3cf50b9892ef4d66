/*
 * Builds the processor's parameter layout from the parameter table, one host parameter per row in
 * the table's order: toggles become bool parameters, choices become choice parameters, and
 * continuous rows become float parameters with the row's range, default and text functions.
 */
#include "plugin/ParameterTexts.h"
#include "plugin/PluginProcessor.h"
#include "plugin/SafeFloatParameter.h"
#include "state/ParameterTable.h"

namespace
{
// One parameter as its row describes it; every id carries version hint 1.
std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParameterEntry& entry)
{
    const juce::ParameterID id{entry.id, 1};
    switch (entry.kind)
    {
        case ParameterKind::toggle:
            // A toggle is on by default only when its default value is above 0.5, so 1.0 gives on
            // and 0.5 gives off.
            return std::make_unique<juce::AudioParameterBool> (id, entry.name, entry.defaultValue > 0.5f);
        case ParameterKind::choice:
            // The choice default is truncated to an index: 2.0 selects the third item.
            return std::make_unique<juce::AudioParameterChoice> (
                id, entry.name, juce::StringArray (entry.choices.items, entry.choices.count),
                static_cast<int> (entry.defaultValue));
        case ParameterKind::continuous:
            // Continuous rows leave the switch and are built below.
            break;
    }
    const auto& range = entry.range;
    return std::make_unique<SafeFloatParameter> (
        id, entry.name, juce::NormalisableRange<float> (range.start, range.end, range.interval, range.skew),
        entry.defaultValue, ParameterTexts::floatAttributes (entry.text));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout VelmoraAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // The table's order becomes the layout's order.
    for (const auto& entry : parameterTable)
        layout.add (makeParameter (entry));
    return layout;
}
