#include "plugin/StateXml.h"

#include <charconv>
#include <cmath>

namespace StateXml
{
namespace
{
const juce::Identifier paramTag{"PARAM"};
const juce::Identifier idAttribute{"id"};
const juce::Identifier valueAttribute{"value"};
} // namespace

juce::String formatNumber (double value)
{
    char text[64] = {};
    const auto result = std::to_chars (std::begin (text), std::end (text) - 1, value);
    std::string s (text, result.ptr);
    if (s.find_first_of (".eni") == std::string::npos)
        return juce::String (s) + ".0";
    if (const auto e = s.find ('e'); e != std::string::npos && s.find ('.') == std::string::npos)
        s.insert (e, ".0");
    return juce::String (s);
}

std::unique_ptr<juce::XmlElement> fromParameters (juce::AudioProcessorValueTreeState& parameters)
{
    auto xml = parameters.copyState().createXml();
    if (xml == nullptr)
        return nullptr;
    for (auto* child : xml->getChildWithTagNameIterator (paramTag.toString()))
        if (auto* parameter = parameters.getParameter (child->getStringAttribute (idAttribute)))
        {
            const auto value = parameter->convertFrom0to1 (parameter->getValue());
            child->setAttribute (valueAttribute, formatNumber (static_cast<double> (value)));
        }
    return xml;
}

void replaceNonFiniteValues (juce::XmlElement& root, juce::AudioProcessorValueTreeState& parameters)
{
    for (auto* child : root.getChildIterator())
    {
        if (!child->hasTagName (paramTag.toString()) || !child->hasAttribute (valueAttribute))
            continue;
        auto* parameter = parameters.getParameter (child->getStringAttribute (idAttribute));
        if (parameter == nullptr)
            continue;
        // Read with the framework's own parser, which is what the restore uses.
        if (!std::isfinite (child->getStringAttribute (valueAttribute).getDoubleValue()))
        {
            const auto fallback = parameter->convertFrom0to1 (parameter->getDefaultValue());
            child->setAttribute (valueAttribute, formatNumber (static_cast<double> (fallback)));
        }
    }
}

void completeWithCurrentValues (juce::XmlElement& root, juce::AudioProcessorValueTreeState& parameters)
{
    std::vector<juce::XmlElement*> unknown;
    juce::StringArray mentioned;
    for (auto* child : root.getChildIterator())
    {
        const auto id = child->getStringAttribute (idAttribute);
        if (child->hasTagName (paramTag.toString()) && parameters.getParameter (id) != nullptr)
            mentioned.add (id);
        else if (child->hasTagName (paramTag.toString()))
            unknown.push_back (child);
    }
    for (auto* child : unknown)
        root.removeChildElement (child, true);

    for (auto* parameter : parameters.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (!mentioned.contains (ranged->getParameterID()))
            {
                auto* child = root.createNewChildElement (paramTag.toString());
                child->setAttribute (idAttribute, ranged->getParameterID());
                const auto value = ranged->convertFrom0to1 (ranged->getValue());
                child->setAttribute (valueAttribute, formatNumber (static_cast<double> (value)));
            }
}
} // namespace StateXml
