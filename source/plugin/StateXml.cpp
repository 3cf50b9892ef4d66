#include "plugin/StateXml.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace StateXml
{
namespace
{
const juce::Identifier paramTag{"PARAM"};
const juce::Identifier idAttribute{"id"};
const juce::Identifier valueAttribute{"value"};

// The framework's container: this number, then the text length, both 32-bit
// little-endian, then the text.
constexpr juce::uint32 containerMagic = 0x21324356;
constexpr int containerHeaderBytes = 8;

// An element may repeat an attribute. Its reader takes the first, but the
// value tree made from it writes the last when saved, so a value (or a
// parameter's id) would change between a restore and the next save.
void keepFirstOfRepeatedAttributes (juce::XmlElement& element)
{
    juce::StringArray names, values;
    bool repeated = false;
    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        if (names.contains (element.getAttributeName (i)))
        {
            repeated = true;
            continue;
        }
        names.add (element.getAttributeName (i));
        values.add (element.getAttributeValue (i));
    }
    if (!repeated)
        return;
    element.removeAllAttributes();
    for (int i = 0; i < names.size(); ++i)
        element.setAttribute (names[i], values[i]);
}

bool hasFewTags (const juce::String& text)
{
    int tags = 0;
    for (auto p = text.getCharPointer(); !p.isEmpty(); ++p)
        if (*p == '<' && ++tags > maxTags)
            return false;
    return true;
}

// The framework's parser loops forever on a processing instruction ("<?...?>")
// followed by text inside an element: it skips the instruction while looking
// for the next tag, then rolls back to read the text and meets it again. Our
// texts have one only, the XML declaration in front.
bool hasInstructionsBeyondTheDeclaration (const juce::String& text)
{
    auto body = text.trimStart();
    if (body.startsWith ("<?"))
        body = body.fromFirstOccurrenceOf ("?>", false, false);
    return body.contains ("<?");
}

// A hexadecimal character reference cut off by the end of the text ("&#x4")
// makes the framework's parser step over the terminator and read on past the
// end of the text.
bool endsInsideAHexReference (const juce::String& text)
{
    const auto tail = text.fromLastOccurrenceOf ("&", false, false);
    if (!text.containsChar ('&') || !(tail.startsWith ("#x") || tail.startsWith ("#X")))
        return false;
    const auto digits = tail.substring (2);
    return digits.length() <= 8 && digits.containsOnly ("0123456789abcdefABCDEF");
}
} // namespace

std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    if (!hasFewTags (text) || hasInstructionsBeyondTheDeclaration (text) || endsInsideAHexReference (text))
        return nullptr;
    return juce::parseXML (text);
}

std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
{
    if (!file.existsAsFile() || file.getSize() > maxFileBytes)
        return nullptr;
    return parse (file.loadFileAsString());
}

std::unique_ptr<juce::XmlElement> fromBinary (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= containerHeaderBytes)
        return nullptr;
    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != containerMagic)
        return nullptr;
    const auto declaredLength = static_cast<int> (juce::ByteOrder::littleEndianInt (bytes + 4));
    if (declaredLength <= 0)
        return nullptr;
    const auto length = std::min (sizeInBytes - containerHeaderBytes, declaredLength);
    // The framework builds malformed strings from broken UTF-8 (a text cut
    // inside a character is then read past its end), so the text is checked
    // the way the framework checks files: invalid UTF-8 is read as Windows
    // code page 1252. It ends at the first zero byte, where the framework
    // stops reading anyway.
    const std::string text (bytes + containerHeaderBytes, static_cast<size_t> (length));
    const auto usable = static_cast<int> (std::strlen (text.c_str()));
    return parse (juce::String::createStringFromData (text.data(), usable));
}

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
    // The values are written into the copied tree before it becomes XML: the
    // framework's own number writer misbehaves on NaN, which a host's
    // automation can leave in a parameter. Such a value is saved as the
    // default, which is also what the audio thread reads for it.
    auto state = parameters.copyState();
    for (auto child : state)
    {
        if (!child.hasType (paramTag))
            continue;
        if (auto* parameter = parameters.getParameter (child.getProperty (idAttribute).toString()))
        {
            auto value = parameter->convertFrom0to1 (parameter->getValue());
            if (!std::isfinite (value))
                value = parameter->convertFrom0to1 (parameter->getDefaultValue());
            child.setProperty (valueAttribute, formatNumber (static_cast<double> (value)), nullptr);
        }
    }
    return state.createXml();
}

void sanitise (juce::XmlElement& root, juce::AudioProcessorValueTreeState& parameters)
{
    keepFirstOfRepeatedAttributes (root);
    std::vector<juce::XmlElement*> shadowing;
    for (auto* child : root.getChildIterator())
    {
        keepFirstOfRepeatedAttributes (*child);
        auto* parameter = parameters.getParameter (child->getStringAttribute (idAttribute));
        if (parameter == nullptr)
            continue;
        if (!child->hasTagName (paramTag.toString()))
        {
            shadowing.push_back (child);
            continue;
        }
        if (!child->hasAttribute (valueAttribute))
            continue;
        // Read with the framework's own parser, which is what the restore uses.
        if (!std::isfinite (child->getStringAttribute (valueAttribute).getDoubleValue()))
        {
            const auto fallback = parameter->convertFrom0to1 (parameter->getDefaultValue());
            child->setAttribute (valueAttribute, formatNumber (static_cast<double> (fallback)));
        }
    }
    for (auto* child : shadowing)
        root.removeChildElement (child, true);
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

void restoreInto (juce::XmlElement& root, juce::AudioProcessorValueTreeState& parameters)
{
    root.setTagName (parameters.state.getType().toString());
    sanitise (root, parameters);
    completeWithCurrentValues (root, parameters);
    parameters.replaceState (juce::ValueTree::fromXml (root));
}

} // namespace StateXml
