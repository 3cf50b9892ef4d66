#include "presets/PresetSummary.h"

#include "state/ParameterIDs.h"
#include "state/ReverbMode.h"
#include "state/StateXml.h"

#include <cmath>

namespace
{
// The mode a stored number selects, as loading sets it: the nearest whole
// number, limited to the four modes. Text that is no number reads as the first.
juce::String modeNameFor (const juce::XmlElement& param)
{
    if (!param.hasAttribute ("value"))
        return ParameterChoices::reverbModes[0];
    const auto value = StateXml::readNumber (param.getStringAttribute ("value"));
    return ParameterChoices::reverbModes[indexOf (reverbModeFrom (std::round (value)))];
}
} // namespace

PresetSummary summaryOf (const juce::XmlElement& root)
{
    PresetSummary summary;
    for (const auto* param : root.getChildIterator())
    {
        if (!param->getTagName().equalsIgnoreCase ("PARAM"))
            continue;
        const auto id = param->getStringAttribute ("id");
        if (id == ParamID::ReverbMode)
            summary.reverb = modeNameFor (*param);
        else if (id == ParamID::NoiseSelfOsc)
            summary.selfOsc = StateXml::readNumber (param->getStringAttribute ("value")) > 0.5;
    }
    return summary;
}

PresetSummary readPresetSummary (const juce::File& file)
{
    if (const auto root = StateXml::parseFile (file))
        return summaryOf (*root);
    return {};
}
