#include "plugin/ParameterTexts.h"
#include "plugin/PluginProcessor.h"
#include "plugin/SafeFloatParameter.h"
#include "state/ParameterTable.h"

namespace
{
// One parameter as its row describes it; every id carries version hint 1.
std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParameterSpec& spec)
{
    const juce::ParameterID id{spec.id, 1};
    switch (spec.kind)
    {
        case ParameterKind::toggle:
            return std::make_unique<juce::AudioParameterBool> (id, spec.name, spec.defaultValue > 0.5f);
        case ParameterKind::choice:
            return std::make_unique<juce::AudioParameterChoice> (
                id, spec.name, juce::StringArray (spec.choices.items, spec.choices.count),
                static_cast<int> (spec.defaultValue));
        case ParameterKind::continuous:
            break;
    }
    const auto& range = spec.range;
    return std::make_unique<SafeFloatParameter> (
        id, spec.name, juce::NormalisableRange<float> (range.start, range.end, range.interval, range.skew),
        spec.defaultValue, ParameterTexts::floatAttributes (spec.text));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout VelmoraAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (const auto& spec : parameterTable)
        layout.add (makeParameter (spec));
    return layout;
}
