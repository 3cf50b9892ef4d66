#include "fuzz/FuzzTargets.h"

#include "update/FeedObjectReader.h"
#include "update/UpdateFeed.h"

#include <algorithm>
#include <string_view>

// The update feed's reader, on the raw bytes and on the text the check makes
// of them. Besides surviving every input (the sanitizers watch memory and
// undefined behaviour), what it accepts must be one object that nests no
// deeper than the limit, counted here by a scanner of its own.
namespace FuzzTargets
{
namespace
{
// Deepest nesting of brackets and braces outside strings.
int nestingDepth (std::string_view text)
{
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const auto c : text)
    {
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            deepest = std::max (deepest, ++depth);
        else if (c == ']' || c == '}')
            --depth;
    }
    return deepest;
}

void requireOneObject (std::string_view text)
{
    const auto first = text.find_first_not_of (" \t\n\r");
    const auto last = text.find_last_not_of (" \t\n\r");
    check (first != std::string_view::npos && text[first] == '{' && text[last] == '}',
           "accepted text is not one object");
    check (nestingDepth (text) <= FeedObjectReader::maxDepth, "accepted text nests deeper than the limit");
}
} // namespace

void readFeed (const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes (reinterpret_cast<const char*> (data), size);
    if (FeedObjectReader::read (bytes).has_value())
        requireOneObject (bytes);

    const auto body = juce::String::createStringFromData (data, static_cast<int> (size));
    if (const auto info = UpdateFeed::parse (body))
    {
        check (info->version.isNotEmpty() && info->downloadAddress.isNotEmpty(),
               "a feed without version or url was accepted");
        requireOneObject (std::string_view (body.toRawUTF8(), body.getNumBytesAsUTF8()));
    }
}
} // namespace FuzzTargets
