/*
 * Checks that a text is one JSON object, with optional white space around it, and keeps the raw
 * text of its top-level "version", "url" and "notes" members when their values are strings or
 * numbers. read walks the text in one loop. An Expect state says which token may come next, and
 * levelIsObject records, for each open level, whether '}' or ']' closes it, so nesting needs no
 * recursion and stops at maxDepth. Tokens reads each string, number and literal, decoding strings
 * to UTF-8.
 */
#include "update/FeedObjectReader.h"

#include <array>

namespace FeedObjectReader
{
namespace
{
constexpr char32_t replacementCharacter = 0xfffd;

bool isDigit (char c)
{
    return c >= '0' && c <= '9';
}

int hexValue (char c)
{
    if (isDigit (c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Encodes one code point as UTF-8 by its range. For example, U+00E9 gives 0xC3 (0xC0 | 0xE9 >> 6)
// and then 0xA9 (0x80 | 0x29). readEscape never yields more than U+10FFFF, so four bytes is the
// longest form.
void appendUtf8 (std::string& out, char32_t c)
{
    if (c < 0x80)
    {
        out += static_cast<char> (c);
    }
    else if (c < 0x800)
    {
        out += static_cast<char> (0xc0 | (c >> 6));
        out += static_cast<char> (0x80 | (c & 0x3f));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char> (0xe0 | (c >> 12));
        out += static_cast<char> (0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char> (0x80 | (c & 0x3f));
    }
    else
    {
        out += static_cast<char> (0xf0 | (c >> 18));
        out += static_cast<char> (0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char> (0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char> (0x80 | (c & 0x3f));
    }
}

// A cursor over the text with the readers of JSON's tokens. Each reader
// starts at its token and returns false on malformed text; where `out` is
// null the token is checked but not kept.
class Tokens
{
public:
    explicit Tokens (std::string_view textToRead)
        : text (textToRead)
    {
    }

    bool atEnd() const { return pos >= text.size(); }
    char peek() const { return text[pos]; } // only when not atEnd()
    void skip() { ++pos; }

    void skipWhitespace()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++pos;
    }

    // Called with pos on the opening quote, it leaves pos just after the closing one. Bytes other
    // than a quote, a backslash or a zero are copied as they stand.
    bool readString (std::string* out)
    {
        ++pos; // the opening quote
        for (;;)
        {
            if (atEnd())
                return false;
            const auto c = text[pos++];
            if (c == '"')
                return true;
            if (c == '\0')
                return false;
            if (c != '\\')
            {
                if (out != nullptr)
                    *out += c;
                continue;
            }
            char32_t decoded = 0;
            if (!readEscape (decoded))
                return false;
            if (out != nullptr)
                appendUtf8 (*out, decoded);
        }
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    bool readNumber (std::string* out)
    {
        // For example, "-0.5e+3" is taken whole. For "01" only "0" is read and true is returned,
        // and read then refuses the "1" where a separator must come. "1." and "1e" fail here. What
        // is kept is the literal text, not a converted number.
        const auto start = pos;
        if (!atEnd() && peek() == '-')
            ++pos;
        if (atEnd() || !isDigit (peek()))
            return false;
        if (peek() == '0')
            ++pos;
        else
            skipDigits();
        if (!atEnd() && peek() == '.')
        {
            ++pos;
            if (skipDigits() == 0)
                return false;
        }
        if (!atEnd() && (peek() == 'e' || peek() == 'E'))
        {
            ++pos;
            if (!atEnd() && (peek() == '+' || peek() == '-'))
                ++pos;
            if (skipDigits() == 0)
                return false;
        }
        if (out != nullptr)
            out->assign (text.substr (start, pos - start));
        return true;
    }

    bool readWord (std::string_view word)
    {
        // substr stops at the text's end, so a cut-off word such as "tru" fails the comparison.
        // "trueX" passes here and is refused by read at the "X".
        if (text.substr (pos, word.size()) != word)
            return false;
        pos += word.size();
        return true;
    }

private:
    size_t skipDigits()
    {
        const auto start = pos;
        while (!atEnd() && isDigit (peek()))
            ++pos;
        return pos - start;
    }

    bool readHexQuad (char32_t& value)
    {
        if (text.size() - pos < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
        {
            const auto digit = hexValue (text[pos++]);
            if (digit < 0)
                return false;
            value = (value << 4) | static_cast<char32_t> (digit);
        }
        return true;
    }

    // After the backslash. A high surrogate takes a following low surrogate
    // escape with it; anything unpaired becomes U+FFFD, and so does U+0000,
    // which no text of ours can hold.
    bool readEscape (char32_t& decoded)
    {
        if (atEnd())
            return false;
        switch (text[pos++])
        {
            case '"':
                decoded = '"';
                return true;
            case '\\':
                decoded = '\\';
                return true;
            case '/':
                decoded = '/';
                return true;
            case 'b':
                decoded = '\b';
                return true;
            case 'f':
                decoded = '\f';
                return true;
            case 'n':
                decoded = '\n';
                return true;
            case 'r':
                decoded = '\r';
                return true;
            case 't':
                decoded = '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }

        char32_t unit = 0;
        if (!readHexQuad (unit))
            return false;
        decoded = unit;
        if (unit >= 0xd800 && unit <= 0xdbff && text.substr (pos, 2) == "\\u")
        {
            const auto beforeLow = pos;
            pos += 2;
            char32_t low = 0;
            // If the second escape lacks four hex digits, the whole string is refused.
            if (!readHexQuad (low))
                return false;
            if (low >= 0xdc00 && low <= 0xdfff)
                decoded = 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00);
            else
                pos = beforeLow; // read on its own next
        }
        if (decoded == 0 || (decoded >= 0xd800 && decoded <= 0xdfff))
            decoded = replacementCharacter;
        return true;
    }

    std::string_view text;
    size_t pos = 0;
};

// Any other name gives null, so its value is checked but not kept.
std::string* memberNamed (FeedFields& fields, const std::string& name)
{
    if (name == "version")
        return &fields.version;
    if (name == "url")
        return &fields.url;
    if (name == "notes")
        return &fields.notes;
    return nullptr;
}
} // namespace

std::optional<FeedFields> read (std::string_view text)
{
    // What may come next, as a state instead of a call per nesting level.
    enum class Expect
    {
        value,
        valueOrEnd,  // just after '['
        member,      // a member name, after ','
        memberOrEnd, // just after '{'
        colon,
        separator // ',' or the end of the enclosing array or object
    };

    Tokens tokens (text);
    // The top level must be an object: leading white space is skipped, and anything else is
    // refused at once.
    tokens.skipWhitespace();
    if (tokens.atEnd() || tokens.peek() != '{')
        return std::nullopt;

    FeedFields fields;
    // Entry i is true when level i + 1 is an object. It picks the closing bracket and decides
    // whether a ',' leads to a member name or to a value.
    std::array<bool, maxDepth> levelIsObject{};
    size_t depth = 0;
    std::string* member = nullptr; // the feed member whose value comes next
    std::string name;
    // Starting at value lets the first '{', already checked above, open level 1 through the value
    // case.
    auto expect = Expect::value;

    for (;;)
    {
        tokens.skipWhitespace();
        if (tokens.atEnd())
            return std::nullopt;
        const auto c = tokens.peek();

        // An empty container closes only right after its opening bracket, and otherwise a closer
        // counts only where a separator may come. So in "[1,]" the ']' after the ',' reaches the
        // value case and fails there. depth is at least 1 whenever expect is separator.
        const bool closes = (expect == Expect::memberOrEnd && c == '}') ||
                            (expect == Expect::valueOrEnd && c == ']') ||
                            (expect == Expect::separator && c == (levelIsObject[depth - 1] ? '}' : ']'));
        if (closes)
        {
            tokens.skip();
            // Closing level 1 ends the feed object, and only white space may follow, so "{} x"
            // gives no result.
            if (--depth == 0)
            {
                tokens.skipWhitespace();
                return tokens.atEnd() ? std::optional<FeedFields> (std::move (fields)) : std::nullopt;
            }
            expect = Expect::separator;
            continue;
        }

        switch (expect)
        {
            case Expect::separator:
                if (c != ',')
                    return std::nullopt;
                tokens.skip();
                expect = levelIsObject[depth - 1] ? Expect::member : Expect::value;
                break;

            case Expect::member:
            case Expect::memberOrEnd:
                if (c != '"')
                    return std::nullopt;
                name.clear();
                // Only the feed object's own members are looked at.
                if (!tokens.readString (depth == 1 ? &name : nullptr))
                    return std::nullopt;
                // member stays set through the colon and points the next value at its field.
                member = depth == 1 ? memberNamed (fields, name) : nullptr;
                expect = Expect::colon;
                break;

            case Expect::colon:
                if (c != ':')
                    return std::nullopt;
                tokens.skip();
                expect = Expect::value;
                break;

            case Expect::value:
            case Expect::valueOrEnd:
            {
                // The field is cleared before any value, so a repeated member keeps only its last
                // value. A member whose value is an object, array or literal ends up empty:
                // {"version": 2, "version": {}} leaves version empty.
                if (member != nullptr)
                    member->clear();
                bool wellFormed = false;
                if (c == '{' || c == '[')
                {
                    // A level past maxDepth is refused before levelIsObject is written, so the
                    // array is never indexed past its end.
                    if (depth == static_cast<size_t> (maxDepth))
                        return std::nullopt;
                    tokens.skip();
                    levelIsObject[depth++] = c == '{';
                    // Values inside the new container belong to no feed member.
                    member = nullptr;
                    expect = c == '{' ? Expect::memberOrEnd : Expect::valueOrEnd;
                    break;
                }
                // Strings are stored decoded and numbers as their literal text, so "version": 1.2
                // stores "1.2".
                if (c == '"')
                    wellFormed = tokens.readString (member);
                else if (c == '-' || isDigit (c))
                    wellFormed = tokens.readNumber (member);
                else
                    wellFormed =
                        tokens.readWord ("true") || tokens.readWord ("false") || tokens.readWord ("null");
                if (!wellFormed)
                    return std::nullopt;
                member = nullptr;
                expect = Expect::separator;
                break;
            }
        }
    }
}
} // namespace FeedObjectReader
