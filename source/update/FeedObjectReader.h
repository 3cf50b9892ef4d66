#pragma once

#include <optional>
#include <string>
#include <string_view>

// The texts of a feed object, in UTF-8; empty where the feed has none.
struct FeedFields
{
    std::string version;
    std::string url;
    std::string notes;
};

// Reads the update feed's JSON answer. The feed comes from the network and is
// read as hostile: in one pass over the text, without recursion (nesting is
// tracked by a counter), so time and memory grow linearly with the text and
// no input can exhaust the stack. The text is JSON as RFC 8259 has it, except
// that raw control characters other than NUL are accepted inside strings, as
// hand-edited feeds may carry a line break in their notes.
namespace FeedObjectReader
{
// Deepest nesting of arrays and objects a feed may have, the feed object
// itself counting as the first level. Real feeds use one or two.
inline constexpr int maxDepth = 16;

// The members "version", "url" and "notes" of a text that holds exactly one
// JSON object (white space around it allowed). A string member is taken as
// its characters (escapes decoded; an unpaired surrogate or \u0000 reads as
// U+FFFD), a number as written, any other value as empty text; a member that
// appears twice counts with its last value. Nothing when the text is not one
// well-formed object or nests deeper than maxDepth.
std::optional<FeedFields> read (std::string_view text);
} // namespace FeedObjectReader
