#include "state/SafeXmlReader.h"

#include <expat.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace SafeXmlReader
{
namespace
{
// What a character reference may name in XML 1.0.
bool isXmlCharacter (std::uint32_t c)
{
    return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd) ||
           (c >= 0x10000 && c <= 0x10ffff);
}

int digitValue (char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The framework's writer writes every character outside printable ASCII as a
// decimal reference, also those XML 1.0 does not allow ("&#1;", "&#65534;"),
// which a preset name taken from a file name can hold. expat refuses such a
// text as a whole, so a session saved after loading that preset would never
// restore: these references read as U+FFFD instead. One pass; a copy is made
// only when there is something to replace.
std::string_view withReadableReferences (std::string_view text, std::string& copy)
{
    constexpr std::uint32_t beyondUnicode = 0x110000;
    std::size_t copiedUpTo = 0;
    for (auto at = text.find ("&#"); at != std::string_view::npos; at = text.find ("&#", at + 2))
    {
        auto p = at + 2;
        const bool hex = p < text.size() && text[p] == 'x';
        if (hex)
            ++p;
        const auto firstDigit = p;
        std::uint32_t value = 0;
        for (int digit = 0; p < text.size() && (digit = digitValue (text[p], hex)) >= 0; ++p)
            value = std::min (value * (hex ? 16u : 10u) + static_cast<std::uint32_t> (digit), beyondUnicode);
        if (p == firstDigit || p == text.size() || text[p] != ';' || isXmlCharacter (value))
            continue;
        copy.append (text.substr (copiedUpTo, at - copiedUpTo));
        copy.append ("&#xFFFD;");
        copiedUpTo = p + 1;
    }
    if (copiedUpTo == 0)
        return text;
    copy.append (text.substr (copiedUpTo));
    return copy;
}

std::string_view withoutLeadingWhitespace (std::string_view text)
{
    const auto first = text.find_first_not_of (" \t\r\n");
    return first == std::string_view::npos ? std::string_view() : text.substr (first);
}

// Builds the element tree from expat's callbacks with a stack of the open
// elements. An element's children are collected and linked when it closes,
// front to back, so that linking stays linear in their number.
class TreeBuilder
{
public:
    TreeBuilder()
        : parser (XML_ParserCreate ("UTF-8"))
    {
        if (parser == nullptr)
            return;
        XML_SetUserData (parser, this);
        XML_SetElementHandler (parser, onStart, onEnd);
        XML_SetStartDoctypeDeclHandler (parser, onDoctype);
        XML_SetEntityDeclHandler (parser, onEntity);
        XML_SetProcessingInstructionHandler (parser, onInstruction);
        XML_SetParamEntityParsing (parser, XML_PARAM_ENTITY_PARSING_NEVER);
        open.reserve (static_cast<std::size_t> (maxDepth));
    }

    ~TreeBuilder()
    {
        if (parser != nullptr)
            XML_ParserFree (parser);
    }

    TreeBuilder (const TreeBuilder&) = delete;
    TreeBuilder& operator= (const TreeBuilder&) = delete;

    std::unique_ptr<juce::XmlElement> build (std::string_view text)
    {
        if (parser == nullptr || text.size() > static_cast<std::size_t> (std::numeric_limits<int>::max()))
            return nullptr;
        const auto status = XML_Parse (parser, text.data(), static_cast<int> (text.size()), XML_TRUE);
        // Closing the root stops the parser on purpose: what follows is not read.
        const bool stoppedAtTheEnd =
            status == XML_STATUS_ERROR && XML_GetErrorCode (parser) == XML_ERROR_ABORTED;
        if (refused || (status != XML_STATUS_OK && !stoppedAtTheEnd))
            return nullptr;
        return std::move (root);
    }

private:
    struct OpenElement
    {
        std::unique_ptr<juce::XmlElement> element;
        std::vector<std::unique_ptr<juce::XmlElement>> children;
    };

    static TreeBuilder& self (void* userData) { return *static_cast<TreeBuilder*> (userData); }

    void refuse()
    {
        refused = true;
        XML_StopParser (parser, XML_FALSE);
    }

    bool done() const { return refused || root != nullptr; }

    // Expat's names follow XML 1.0; the framework checks its own slightly
    // different set with an assertion, so a name it would not accept is
    // refused here rather than handed over.
    static bool isAcceptableName (const juce::String& name, std::size_t bytes)
    {
        return bytes <= maxValueBytes && juce::XmlElement::isValidXmlName (name);
    }

    static void XMLCALL onStart (void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        auto& builder = self (userData);
        if (!builder.done())
            builder.start (name, attributes);
    }

    void start (const char* name, const char** attributes)
    {
        const auto tag = juce::String::fromUTF8 (name);
        if (++elements > maxElements || static_cast<int> (open.size()) >= maxDepth ||
            !isAcceptableName (tag, std::strlen (name)))
        {
            refuse();
            return;
        }
        auto element = std::make_unique<juce::XmlElement> (tag);
        int count = 0;
        for (auto** a = attributes; a[0] != nullptr; a += 2)
        {
            const auto attributeName = juce::String::fromUTF8 (a[0]);
            const auto valueBytes = std::strlen (a[1]);
            if (++count > maxAttributesPerElement || valueBytes > maxValueBytes ||
                !isAcceptableName (attributeName, std::strlen (a[0])))
            {
                refuse();
                return;
            }
            // expat has refused repeated names already, so each is new here.
            element->setAttribute (juce::Identifier (attributeName),
                                   juce::String::fromUTF8 (a[1], static_cast<int> (valueBytes)));
        }
        open.push_back ({std::move (element), {}});
    }

    static void XMLCALL onEnd (void* userData, const XML_Char*)
    {
        auto& builder = self (userData);
        if (!builder.done())
            builder.end();
    }

    void end()
    {
        auto closed = std::move (open.back());
        open.pop_back();
        for (auto child = closed.children.rbegin(); child != closed.children.rend(); ++child)
            closed.element->prependChildElement (child->release());
        if (!open.empty())
        {
            open.back().children.push_back (std::move (closed.element));
            return;
        }
        root = std::move (closed.element);
        XML_StopParser (parser, XML_FALSE);
    }

    // Any document type declaration is refused before its internal subset is
    // read: our texts never carry one, and it is where entities come from.
    static void XMLCALL onDoctype (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        self (userData).refuse();
    }

    static void XMLCALL onEntity (void* userData, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                  const XML_Char*, const XML_Char*, const XML_Char*)
    {
        self (userData).refuse();
    }

    // The XML declaration is not reported here; every other instruction is.
    static void XMLCALL onInstruction (void* userData, const XML_Char*, const XML_Char*)
    {
        self (userData).refuse();
    }

    XML_Parser parser;
    std::vector<OpenElement> open;
    std::unique_ptr<juce::XmlElement> root;
    int elements = 0;
    bool refused = false;
};
} // namespace

std::unique_ptr<juce::XmlElement> parse (const void* bytes, std::size_t numBytes)
{
    if (bytes == nullptr || numBytes == 0 || numBytes > maxTextBytes)
        return nullptr;
    // The framework's decoder is handed a terminated copy: given text that is
    // only a byte order mark, it reads one byte past the end.
    const std::string terminated (static_cast<const char*> (bytes), numBytes);
    const auto decoded = juce::String::createStringFromData (terminated.data(), static_cast<int> (numBytes));
    const auto* utf8 = decoded.toRawUTF8();
    std::string copy;
    const auto text = withReadableReferences (withoutLeadingWhitespace ({utf8, std::strlen (utf8)}), copy);
    return TreeBuilder().build (text);
}
} // namespace SafeXmlReader
