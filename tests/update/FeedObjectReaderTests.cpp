/*
 * Tests the reader that pulls the version, url and notes members out of a feed's JSON text. It
 * covers which members it takes and how it renders their values, how it decodes string escapes,
 * which malformed texts it refuses, and where its nesting limit lies. Each accepting case goes
 * through expectRead, which compares the three fields only when acceptance matches.
 */
#include "update/FeedObjectReader.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// `levels` arrays and objects around a value, the feed object outermost.
std::string nested (int levels, bool arrays)
{
    // The feed object itself is level 1, so the loop adds levels 2 to `levels`; nested(3, true)
    // ends in notes:[[1]]}, and nested(3, false) ends in notes:{"x":{"x":1}}}.
    std::string open = R"({"version":"2","url":"u","notes":)";
    std::string close = "}";
    for (int level = 2; level <= levels; ++level)
    {
        open += arrays ? "[" : R"({"x":)";
        // Closers are prepended, so they come out in the reverse order of their openers.
        close = (arrays ? "]" : "}") + close;
    }
    return open + "1" + close;
}

// Refused cases leave the expected fields empty; they are compared only when a text is accepted.
struct ReadCase
{
    const char* name;
    std::string text;
    bool accepted;
    const char* version;
    const char* url;
    const char* notes;
};

void expectRead (const ReadCase& c)
{
    SCOPED_TRACE (c.name);
    const auto fields = FeedObjectReader::read (c.text);
    // Only the first 200 characters go into the failure message, because some cases are tens of
    // thousands of characters long.
    ASSERT_EQ (fields.has_value(), c.accepted) << c.text.substr (0, 200);
    if (fields.has_value())
    {
        EXPECT_EQ (fields->version, c.version);
        EXPECT_EQ (fields->url, c.url);
        EXPECT_EQ (fields->notes, c.notes);
    }
}
} // namespace

TEST (FeedObjectReader, TakesTheThreeMembersAsTextAndSkipsTheRest)
{
    // Strings are decoded and numbers keep their source spelling (1.10 stays 1.10). Any other
    // value, arrays and objects included, reads as empty text. A repeated member keeps its last
    // value, even when that value is not text.
    const ReadCase cases[] = {
        {"plain", R"({"version":"1.2.0","url":"https://a.example/get","notes":"Fixes."})", true, "1.2.0",
         "https://a.example/get", "Fixes."},
        {"members in any order, others skipped",
         R"( { "size" : [1, {"a": [true, false, null]}], "notes":"n" ,"url":"u", "version" : "3" } )", true,
         "3", "u", "n"},
        {"numbers as written", R"({"version":1.10,"url":-0.5e+3,"notes":0})", true, "1.10", "-0.5e+3", "0"},
        {"other values as empty text", R"({"version":true,"url":null,"notes":{"a":"b"}})", true, "", "", ""},
        {"an array value as empty text", R"({"version":["2"],"url":"u"})", true, "", "u", ""},
        {"the last of two counts", R"({"version":"1","version":"2","url":"u","url":false})", true, "2", "",
         ""},
        {"members of nested objects are not the feed's",
         R"({"a":{"version":"9","url":"x"},"version":"1","url":"u"})", true, "1", "u", ""},
        {"escaped member names", R"({"\u0076ersion":"4","ur\u006c":"u"})", true, "4", "u", ""},
        {"empty object", "{}", true, "", "", ""},
    };
    for (const auto& c : cases)
        expectRead (c);
}

TEST (FeedObjectReader, DecodesEscapesAndKeepsOtherCharacters)
{
    // Escapes decode to UTF-8. A surrogate without its partner and an escaped NUL each become the
    // same three-byte sequence, while raw UTF-8, raw line breaks and tabs pass through unchanged.
    const ReadCase cases[] = {
        {"short escapes", R"({"notes":"a\"b\\c\/d\be\ff\ng\rh\ti"})", true, "", "",
         "a\"b\\c/d\be\ff\ng\rh\ti"},
        {"two-byte and three-byte", R"({"notes":"caf\u00e9 \u20AC"})", true, "", "",
         "caf\xc3\xa9 \xe2\x82\xac"},
        {"surrogate pair", R"({"notes":"\ud83d\ude00"})", true, "", "", "\xf0\x9f\x98\x80"},
        {"lone high surrogate", R"({"notes":"a\ud83db"})", true, "", "",
         "a\xef\xbf\xbd"
         "b"},
        {"high surrogate before another escape", R"({"notes":"\ud83d\u0041"})", true, "", "",
         "\xef\xbf\xbd"
         "A"},
        {"lone low surrogate", R"({"notes":"\ude00"})", true, "", "", "\xef\xbf\xbd"},
        {"NUL escape", R"({"notes":"a\u0000b"})", true, "", "",
         "a\xef\xbf\xbd"
         "b"},
        {"UTF-8 as it is", "{\"notes\":\"\xc3\xa9t\xc3\xa9\"}", true, "", "", "\xc3\xa9t\xc3\xa9"},
        {"raw line break and tab", "{\"notes\":\"one\n\ttwo\"}", true, "", "", "one\n\ttwo"},
        {"brackets inside strings", R"({"notes":"[[[{{{","url":"]}"})", true, "", "]}", "[[[{{{"},
    };
    for (const auto& c : cases)
        expectRead (c);
}

TEST (FeedObjectReader, RefusesAnythingButOneWellFormedObject)
{
    // Each text breaks the grammar in one place: empty input, a top-level value other than an
    // object, trailing text or a second object, stray or missing commas, unquoted or single-quoted
    // names, number forms JSON forbids, misspelled literals, bad or short escapes, unterminated
    // strings and mismatched brackets.
    const char* const refused[] = {
        "",
        "   ",
        R"(["version","2"])",
        R"("text")",
        "42",
        "null",
        R"({"version":"2"} x)",
        R"({"version":"2"}{})",
        R"({"version":"2",})",
        R"({"a":[1,]})",
        R"({"a":[,1]})",
        R"({"a":[1 2]})",
        R"({"a" 1})",
        R"({"a":})",
        R"({a:1})",
        R"({'version':'2'})",
        R"({"a":01})",
        R"({"a":1.})",
        R"({"a":.5})",
        R"({"a":1e})",
        R"({"a":- 1})",
        R"({"a":+1})",
        R"({"a":tru})",
        R"({"a":True})",
        R"({"a":"\x41"})",
        R"({"a":"\u12G4"})",
        R"({"a":"\u12"})",
        R"({"a":"\ud83d\u12"})",
        R"({"a":"open)",
        R"({"a":"ends in a backslash\)",
        R"({"a":[1})",
        R"({"a":{"b":1]})",
        R"({"a":1]})",
        R"({"version":"2")",
        "{",
        "}",
    };
    for (const char* text : refused)
        EXPECT_FALSE (FeedObjectReader::read (text).has_value()) << text;
    // Texts with a NUL byte in them, which a C string cannot show.
    for (const auto& body : {std::string ("{\"a\":\"x\0y\"}", 11), std::string ("{\"a\":1}\0", 8),
                             std::string ("{\"a\":1\0}", 8)})
        EXPECT_FALSE (FeedObjectReader::read (body).has_value()) << body.size();
}

// The feed object is level 1; up to maxDepth levels are read, one more is
// refused, however the levels are made up.
TEST (FeedObjectReader, ReadsNestingUpToTheLimitAndRefusesDeeper)
{
    // nested(limit) reaches exactly maxDepth levels counting the feed object. Doing this for both
    // arrays and objects shows the limit counts every kind of bracket alike.
    const auto limit = FeedObjectReader::maxDepth;
    for (const bool arrays : {true, false})
    {
        SCOPED_TRACE (arrays ? "arrays" : "objects");
        const auto deepest = FeedObjectReader::read (nested (limit, arrays));
        ASSERT_TRUE (deepest.has_value());
        EXPECT_EQ (deepest->version, "2");
        EXPECT_EQ (deepest->notes, "");
        EXPECT_FALSE (FeedObjectReader::read (nested (limit + 1, arrays)).has_value());
    }
}

// What used to overflow the stack: 65 000 levels within the 64 KiB body
// limit, on their own, inside the feed object and never closed.
TEST (FeedObjectReader, DeepNestingAttacksAreRefused)
{
    // 65 000 openers fit within a 64 KiB body; 13 000 copies of the five-character object opener
    // also make 65 000 characters.
    const std::string openers (65000, '[');
    const std::string members = []
    {
        std::string text;
        for (int i = 0; i < 13000; ++i)
            text += R"({"a":)";
        return text;
    }();
    // The first four cases go past the limit and must be refused whole, even where valid members
    // come before the nesting. The last stays within it and is read.
    const ReadCase cases[] = {
        {"65 000 [ alone", openers, false, "", "", ""},
        {"65 000 [ closed", openers + std::string (65000, ']'), false, "", "", ""},
        {"inside the feed object", R"({"version":"2","url":"u","notes":)" + openers, false, "", "", ""},
        {"nested objects", R"({"version":"2","url":"u","notes":)" + members, false, "", "", ""},
        {"nesting reopened after closing, never deeper than the limit",
         R"({"version":"2","url":"u","a":[)" +
             []
             {
                 // The outer array is level 2 inside the feed object, so maxDepth - 2 more openers
                 // reach exactly maxDepth. Repeating the group 2000 times shows that each closer
                 // lowers the depth again, rather than every opener adding to a running total.
                 const auto inner = static_cast<size_t> (FeedObjectReader::maxDepth - 2);
                 std::string text;
                 for (int i = 0; i < 2000; ++i)
                     text += std::string (inner, '[') + std::string (inner, ']') + ",";
                 return text;
             }() +
             "1]}",
         true, "2", "u", ""},
    };
    for (const auto& c : cases)
        expectRead (c);
}
