/*
 * Moves the parameter tree between its live state and XML. Incoming text, whether a preset file
 * read through RegularFile or a host's binary blob unwrapped from the framework's container, is
 * parsed only by SafeXmlReader. A restore runs the parsed tree through sanitise and then
 * completeWithCurrentValues before it replaces the parameter state. A save rewrites each "PARAM"
 * value from the live parameter with formatNumber. Number texts from outside go through
 * withBoundedExponent before the framework's reader sees them.
 */
#include "state/StateXml.h"

#include "state/RegularFile.h"
#include "state/SafeXmlReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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
} // namespace

std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (!RegularFile::read (file, SafeXmlReader::maxTextBytes, bytes))
        return nullptr;
    return SafeXmlReader::parse (bytes.getData(), bytes.getSize());
}

std::unique_ptr<juce::XmlElement> fromBinary (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= containerHeaderBytes)
        return nullptr;
    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != containerMagic)
        return nullptr;
    // A stored length of 2^31 or more becomes negative in this cast and is refused by the next
    // check.
    const auto declaredLength = static_cast<int> (juce::ByteOrder::littleEndianInt (bytes + 4));
    if (declaredLength <= 0)
        return nullptr;
    // The framework stops reading the text at its first zero byte. Looking for
    // it past the longest text the reader accepts is pointless: such a text is
    // refused whatever follows.
    const auto length =
        std::min (static_cast<std::size_t> (std::min (sizeInBytes - containerHeaderBytes, declaredLength)),
                  SafeXmlReader::maxTextBytes + 1);
    // The length above, for example: 100 bytes with a declared 500 give min (92, 500) = 92 bytes
    // of text. Capping at maxTextBytes + 1 keeps an over-long text just past the limit, so parse
    // still refuses it.
    const auto* text = bytes + containerHeaderBytes;
    // With no zero byte, std::find returns the end of the range and the whole length is parsed.
    // For "<a/>" followed by a zero, only four bytes reach the parser.
    const auto* end = std::find (text, text + length, '\0');
    return SafeXmlReader::parse (text, static_cast<std::size_t> (end - text));
}

juce::String formatNumber (double value)
{
    // std::to_chars with no precision writes the shortest text that reads back exactly. The
    // buffer's last byte stays outside the range it may fill.
    char text[64] = {};
    const auto result = std::to_chars (std::begin (text), std::end (text) - 1, value);
    std::string s (text, result.ptr);
    // No point, no exponent and no letter of "nan" or "inf" means an integer-looking text such as
    // "3" or "-14120", which gains ".0". Non-finite texts stay as they are.
    if (s.find_first_of (".eni") == std::string::npos)
        return juce::String (s) + ".0";
    // An exponent form without a point gets one before the "e", so "1e+300" becomes "1.0e+300".
    if (const auto e = s.find ('e'); e != std::string::npos && s.find ('.') == std::string::npos)
        s.insert (e, ".0");
    return juce::String (s);
}

juce::String withBoundedExponent (const juce::String& text)
{
    constexpr int maxExponentDigits = 5;
    const auto* start = text.toRawUTF8();
    std::string bounded;
    const char* copiedUpTo = start;
    for (const auto* p = start; *p != 0; ++p)
    {
        if (*p != 'e' && *p != 'E')
            continue;
        auto* digits = p + 1;
        if (*digits == '+' || *digits == '-')
            ++digits;
        // Leading zeros are skipped so that only significant digits count. For example,
        // "1e-123456" has six, so "1e-" is copied and "99999" replaces the digits, giving
        // "1e-99999", which still reads as 0.
        while (*digits == '0')
            ++digits;
        auto* end = digits;
        while (*end >= '0' && *end <= '9')
            ++end;
        if (end - digits > maxExponentDigits)
        {
            bounded.append (copiedUpTo, digits).append ("99999");
            copiedUpTo = end;
        }
        p = end - 1;
    }
    if (copiedUpTo == start)
        return text;
    return juce::String::fromUTF8 (bounded.append (copiedUpTo).c_str());
}

double readNumber (const juce::String& text)
{
    return withBoundedExponent (text).getDoubleValue();
}

std::unique_ptr<juce::XmlElement> fromParameters (juce::AudioProcessorValueTreeState& parameters)
{
    // The values are written into the copied tree before it becomes XML: the
    // framework's own number writer misbehaves on NaN, which a host's
    // automation can leave in a parameter. Such a value is saved as the
    // default, which is also what the audio thread reads for it.
    auto state = parameters.copyState();
    // These ValueTree children are handles into the copied state, so setting a property here
    // changes the copy and not the live tree.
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
    // Shadowing children are removed only after the walk, because removing one deletes the element
    // the iterator stands on.
    std::vector<juce::XmlElement*> shadowing;
    for (auto* child : root.getChildIterator())
    {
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
        const auto text = child->getStringAttribute (valueAttribute);
        // For example, "nan" or "1e400" reads as non-finite and is replaced by the default,
        // written through formatNumber.
        if (!std::isfinite (readNumber (text)))
        {
            const auto fallback = parameter->convertFrom0to1 (parameter->getDefaultValue());
            child->setAttribute (valueAttribute, formatNumber (static_cast<double> (fallback)));
        }
        else if (const auto bounded = withBoundedExponent (text); bounded != text)
        {
            // A finite value with a long exponent, such as "1e-123456" (read as 0), is stored in
            // its bounded form, so every later read sees the same short text.
            child->setAttribute (valueAttribute, bounded);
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
                // This is the live value in the parameter's own range, so replaceState hands each
                // unmentioned parameter the value it already has.
                const auto value = ranged->convertFrom0to1 (ranged->getValue());
                child->setAttribute (valueAttribute, formatNumber (static_cast<double> (value)));
            }
}

void restoreInto (juce::XmlElement& root, juce::AudioProcessorValueTreeState& parameters)
{
    // ValueTree::fromXml takes the new tree's type from this tag, so the tag is set to the live
    // tree's exact type before conversion.
    root.setTagName (parameters.state.getType().toString());
    // sanitise checks only the texts that came from outside. The children that
    // completeWithCurrentValues adds next are already written by formatNumber.
    sanitise (root, parameters);
    completeWithCurrentValues (root, parameters);
    parameters.replaceState (juce::ValueTree::fromXml (root));
}

} // namespace StateXml
