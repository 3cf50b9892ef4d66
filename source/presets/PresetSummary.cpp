#include "presets/PresetSummary.h"

#include "state/ParameterIDs.h"
#include "state/StateXml.h"

#include <cmath>

namespace
{
const char* const modeNames[] = {"Deep Space", "Nebula", "Aurora", "Void"};

// The mode index a stored number selects: nearest whole number, limited to
// the four modes. Text that is no number reads as 0.
juce::String modeNameFor (const juce::XmlElement& param)
{
    if (!param.hasAttribute ("value"))
        return modeNames[0];
    const auto value = StateXml::readNumber (param.getStringAttribute ("value"));
    const auto limited = std::isnan (value) ? 0.0 : juce::jlimit (0.0, 3.0, std::round (value));
    return modeNames[static_cast<int> (limited)];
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
