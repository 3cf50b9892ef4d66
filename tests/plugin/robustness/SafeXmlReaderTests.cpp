#include "state/SafeXmlReader.h"
#include "support/AttackTexts.h"
#include "support/HangGuard.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::unique_ptr<juce::XmlElement> parse (const std::string& text)
{
    return SafeXmlReader::parse (text.data(), text.size());
}

std::string repeated (const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

std::string nestedElements (int depth)
{
    return repeated ("<a>", static_cast<std::size_t> (depth)) +
           repeated ("</a>", static_cast<std::size_t> (depth));
}

std::string elementWithAttributes (int count)
{
    std::string text = "<STATE";
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string (i) + "=\"1\"";
    return text + "/>";
}

std::string rootWithChildren (int children)
{
    return "<STATE>" + repeated ("<PARAM/>", static_cast<std::size_t> (children)) + "</STATE>";
}

// A state text padded with a comment inside the root to exactly `bytes`.
std::string textOfSize (std::size_t bytes)
{
    const std::string head = R"(<STATE><PARAM id="replace" value="0.1"/><!--)";
    const std::string tail = "--></STATE>";
    return head + std::string (bytes - head.size() - tail.size(), 'x') + tail;
}

// Little-endian UTF-16 with its byte order mark, as some editors save.
std::string utf16 (const std::u16string& text)
{
    std::string bytes = "\xff\xfe";
    for (const auto c : text)
    {
        bytes += static_cast<char> (c & 0xff);
        bytes += static_cast<char> (c >> 8);
    }
    return bytes;
}

juce::String presetNameOf (const std::string& text)
{
    const auto xml = parse (text);
    return xml == nullptr ? juce::String ("(refused)") : xml->getStringAttribute ("presetName");
}
} // namespace

// Each limit holds exactly: a text right at it is read, one step beyond is
// refused.
TEST (SafeXmlReader, EveryLimitIsExact)
{
    using namespace SafeXmlReader;
    const auto longValue = [] (std::size_t n)
    { return "<STATE presetName=\"" + std::string (n, 'v') + "\"/>"; };
    const auto longName = [] (std::size_t n) { return "<" + std::string (n, 'n') + "/>"; };
    const auto longAttributeName = [] (std::size_t n)
    { return "<STATE " + std::string (n, 'n') + "=\"1\"/>"; };
    const struct
    {
        const char* limit;
        std::string atLimit, beyond;
    } cases[] = {
        {"text bytes", textOfSize (maxTextBytes), textOfSize (maxTextBytes + 1)},
        {"depth", nestedElements (maxDepth), nestedElements (maxDepth + 1)},
        {"attributes", elementWithAttributes (maxAttributesPerElement),
         elementWithAttributes (maxAttributesPerElement + 1)},
        {"elements", rootWithChildren (maxElements - 1), rootWithChildren (maxElements)},
        {"value bytes", longValue (maxValueBytes), longValue (maxValueBytes + 1)},
        {"tag bytes", longName (maxValueBytes), longName (maxValueBytes + 1)},
        {"attribute name bytes", longAttributeName (maxValueBytes), longAttributeName (maxValueBytes + 1)},
    };
    for (const auto& c : cases)
    {
        EXPECT_NE (parse (c.atLimit), nullptr) << c.limit;
        EXPECT_EQ (parse (c.beyond), nullptr) << c.limit;
    }
    EXPECT_EQ (parse (textOfSize (maxTextBytes))->getNumChildElements(), 1);
}

// Anything our texts never carry is refused outright: document types (and
// with them every entity), processing instructions, and what is not
// well-formed. Each would be a valid tree without the offending part.
TEST (SafeXmlReader, RefusesWhatOurTextsNeverCarry)
{
    const HangGuard guard ("refusals");
    const char* const refused[] = {
        R"(<!DOCTYPE STATE><STATE/>)",
        R"(<!DOCTYPE STATE SYSTEM "/dev/zero"><STATE/>)",
        R"(<!DOCTYPE STATE [<!ENTITY x "y">]><STATE presetName="&x;"/>)",
        R"(<!DOCTYPE STATE [<!ENTITY % p SYSTEM "file:///etc/passwd"> %p;]><STATE/>)",
        R"(<?xml-stylesheet href="a"?><STATE/>)",
        R"(<STATE><?php x?><PARAM/></STATE>)",
        R"(<STATE presetName="&undefined;"/>)",
        R"(<STATE presetName="a" presetName="b"/>)",
        R"(<STATE><PARAM></STATE>)",
        R"(<STATE><PARAM/>)",
        R"(<STATE presetName="x&#x)",
        "<STATE presetName=\"a\x01\"/>",
        "",
        "   ",
        "not xml",
    };
    for (const std::string text : refused)
        EXPECT_EQ (parse (text), nullptr) << text;
    for (const auto& [name, text] : AttackTexts::all())
        EXPECT_EQ (parse (text), nullptr) << name;
}

// What our restore reads comes out as the framework's parser gave it: tags,
// attributes in order, children in order, references resolved; character
// data, comments and CDATA are dropped, and nothing after the root is read.
TEST (SafeXmlReader, ReadsTheTreeOurRestoreUses)
{
    const auto xml = parse ("\r\n <?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- saved -->"
                            R"(<state presetName="R&amp;B &lt;1&gt; &#x41;&#66; &quot;q&apos;" clouds="3">)"
                            R"(text<![CDATA[<PARAM id="cdata"/>]]><PARAM id="a" value="1"/>)"
                            R"(<!-- c --><PARAM value="2" id="b"><x:y z="&#9;"/></PARAM></state>)"
                            R"(trailing garbage <? <!DOCTYPE)");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "state");
    ASSERT_EQ (xml->getNumAttributes(), 2);
    EXPECT_EQ (xml->getAttributeName (0), "presetName");
    EXPECT_EQ (xml->getAttributeValue (0), "R&B <1> AB \"q'");
    EXPECT_EQ (xml->getAttributeName (1), "clouds");
    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("id"), "a");
    EXPECT_EQ (xml->getChildElement (1)->getAttributeName (0), "value");
    EXPECT_EQ (xml->getChildElement (1)->getChildElement (0)->getTagName(), "x:y");
    EXPECT_EQ (xml->getChildElement (1)->getChildElement (0)->getStringAttribute ("z"), "\t");
    for (auto* child : xml->getChildIterator())
        EXPECT_FALSE (child->isTextElement());
}

// Text is decoded as the framework decodes files and containers: UTF-8,
// a byte order mark skipped, UTF-16 with its mark, and Windows code page
// 1252 when the bytes are not valid UTF-8. A zero byte ends the text.
TEST (SafeXmlReader, DecodesTextAsBefore)
{
    const std::pair<std::string, juce::String> cases[] = {
        {"<STATE presetName=\"Caf\xc3\xa9\"/>", juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9"))},
        {"\xef\xbb\xbf<STATE presetName=\"Caf\xc3\xa9\"/>",
         juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9"))},
        {"<STATE presetName=\"Caf\xe9 \x80\"/>",
         juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xe2\x82\xac"))},
        {"<STATE presetName=\"Caf&#233;\"/>", juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9"))},
        {std::string ("<STATE presetName=\"a\"/>") + '\0' + "<x", "a"},
        {std::string ("<STATE presetName=\"a") + '\0' + "\"/>", "(refused)"},
        {utf16 (u"<STATE presetName=\"\u00e9\"/>"), juce::String (juce::CharPointer_UTF8 ("\xc3\xa9"))},
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ (presetNameOf (text), name) << text;

    // Only a byte order mark: nothing to read, and nothing read beyond it
    // (found by the reader's fuzzer; the sanitizer build checks the bounds).
    const std::vector<char> markOnly{'\xef', '\xbb', '\xbf'};
    EXPECT_EQ (SafeXmlReader::parse (markOnly.data(), markOnly.size()), nullptr);
}

// The framework's writer writes every character outside printable ASCII as a
// reference, also those XML 1.0 forbids, which a preset name taken from a
// file name can hold. Such a text must read back: those characters become
// U+FFFD, everything else stays.
TEST (SafeXmlReader, TextsTheFrameworkWritesReadBackEvenWithForbiddenCharacters)
{
    const juce::String replacement = juce::String::charToString (0xfffd);
    const std::pair<juce::String, juce::String> cases[] = {
        {"Pad" + juce::String::charToString (1), "Pad" + replacement},
        {juce::String::charToString (0x1f) + "x" + juce::String::charToString (0xfffe),
         replacement + "x" + replacement},
        {juce::String::charToString (0xffff), replacement},
        {"Tab\tLine\nReturn\r", "Tab\tLine\nReturn\r"},
        {juce::String (juce::CharPointer_UTF8 ("\xc3\xa9 \xf0\x9f\x8e\xb9 &<>\"'")),
         juce::String (juce::CharPointer_UTF8 ("\xc3\xa9 \xf0\x9f\x8e\xb9 &<>\"'"))},
    };
    for (const auto& [name, expected] : cases)
    {
        juce::XmlElement root ("STATE");
        root.setAttribute ("presetName", name);
        root.createNewChildElement ("PARAM")->setAttribute ("id", "replace");
        for (const auto& format :
             {juce::XmlElement::TextFormat(), juce::XmlElement::TextFormat().singleLine()})
        {
            const auto text = root.toString (format).toStdString();
            const auto xml = parse (text);
            ASSERT_NE (xml, nullptr) << text;
            EXPECT_EQ (xml->getStringAttribute ("presetName"), expected) << text;
            EXPECT_EQ (xml->getNumChildElements(), 1) << text;
        }
    }
    // References that are not forbidden characters, or not references, stay as they are.
    EXPECT_EQ (presetNameOf (R"(<STATE presetName="&#65;&#x42;&amp;#1;"/>)"), "AB&#1;");
    EXPECT_EQ (presetNameOf (R"(<STATE presetName="&#99999999999999999999;"/>)"),
               juce::String::charToString (0xfffd));
}

// Time stays linear in the text: the attacks that took seconds or never
// returned are refused at once, and the largest text allowed reads quickly.
// (The bound only guards against a hang; speed is measured in bench/.)
TEST (SafeXmlReader, AttacksAndTheLargestTextsFinishPromptly)
{
    const HangGuard guard ("reading the attack texts", std::chrono::seconds (20));
    for (const auto& [name, text] : AttackTexts::all())
    {
        EXPECT_LT (text.size(), SafeXmlReader::maxTextBytes) << name;
        EXPECT_EQ (parse (text), nullptr) << name;
    }
    // Just within every limit at once: the most elements, each with a long
    // value, a little under the size limit.
    const auto child = R"(<PARAM id="replace" value=")" + std::string (200, '1') + "\"/>";
    const auto largest =
        "<STATE>" + repeated (child, static_cast<std::size_t> (SafeXmlReader::maxElements - 1)) + "</STATE>";
    EXPECT_GT (largest.size(), SafeXmlReader::maxTextBytes * 8 / 10);
    ASSERT_LE (largest.size(), SafeXmlReader::maxTextBytes);
    const auto xml = parse (largest);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumChildElements(), SafeXmlReader::maxElements - 1);
}
