/*
 * Decides whether a remote version is above the local one, splitting both at dots and comparing
 * part by part, a missing part counting as zero. Parts are read as sign and digit strings, so any
 * length compares exactly without numeric overflow.
 */
#include "update/VersionCompare.h"

#include <algorithm>
#include <vector>

namespace
{
// One part as a sign and its significant digits (no leading zeros), so that
// parts of any length compare exactly; zero is never negative.
struct VersionPart
{
    bool negative = false;
    std::string_view digits;
};

bool isSpace (char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit (char c)
{
    return c >= '0' && c <= '9';
}

VersionPart readPart (std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && isSpace (text[i]))
        ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    // Dropping leading zeros lets length stand for magnitude: "007" keeps "7", and "0" keeps no
    // digits, which is how zero is held.
    while (i < text.size() && text[i] == '0')
        ++i;

    const auto first = i;
    while (i < text.size() && isDigit (text[i]))
        ++i;

    // Anything after the digits is ignored, so "3rc1" equals "3", and a minus before zero is
    // dropped.
    const auto digits = text.substr (first, i - first);
    return {negative && !digits.empty(), digits};
}

std::vector<VersionPart> readParts (std::string_view version)
{
    std::vector<VersionPart> parts;
    for (;;)
    {
        const auto dot = version.find ('.');
        parts.push_back (readPart (version.substr (0, dot)));
        if (dot == std::string_view::npos)
            return parts;
        version.remove_prefix (dot + 1);
    }
}

// Negative, zero or positive as a is below, equal to or above b.
int compareMagnitudes (std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare (b);
}

int compareParts (const VersionPart& a, const VersionPart& b)
{
    if (a.negative != b.negative)
        return a.negative ? -1 : 1;
    const auto magnitude = compareMagnitudes (a.digits, b.digits);
    // Both negative: the larger magnitude is the smaller part, so the order flips.
    return a.negative ? -magnitude : magnitude;
}
} // namespace

bool isNewerVersion (std::string_view remote, std::string_view local)
{
    const auto remoteParts = readParts (remote);
    const auto localParts = readParts (local);
    const auto count = std::max (remoteParts.size(), localParts.size());

    for (size_t i = 0; i < count; ++i)
    {
        const auto r = i < remoteParts.size() ? remoteParts[i] : VersionPart{};
        const auto l = i < localParts.size() ? localParts[i] : VersionPart{};
        if (const auto order = compareParts (r, l); order != 0)
            return order > 0;
    }
    return false;
}
