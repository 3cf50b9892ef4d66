/*
 * Parses command-line numbers with std::from_chars, which ignores the locale, after trimming and
 * dropping one leading '+'. A parse counts only when it consumes the whole text. shortest()
 * formats a float with std::to_chars, which gives the shortest text that reads back as the same
 * value.
 */
#include "render/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace NumberText
{
namespace
{
// from_chars takes no leading '+'; people type one.
std::string withoutPlusSign (const juce::String& text)
{
    auto utf8 = text.trim().toStdString();
    if (utf8.size() > 1 && utf8.front() == '+')
        utf8.erase (0, 1);
    return utf8;
}
} // namespace

std::optional<double> toDouble (const juce::String& text)
{
    const auto utf8 = withoutPlusSign (text);
    double value = 0.0;
    const auto* end = utf8.data() + utf8.size();
    const auto [last, error] = std::from_chars (utf8.data(), end, value);
    // last != end rejects trailing text such as "3x". isfinite rejects the infinities and NaN that
    // from_chars accepts.
    if (utf8.empty() || error != std::errc() || last != end || !std::isfinite (value))
        return std::nullopt;
    return value;
}

std::optional<int> toInt (const juce::String& text)
{
    const auto utf8 = withoutPlusSign (text);
    int value = 0;
    const auto* end = utf8.data() + utf8.size();
    const auto [last, error] = std::from_chars (utf8.data(), end, value);
    // A value too large for int makes from_chars report an error, and the text is refused.
    if (utf8.empty() || error != std::errc() || last != end)
        return std::nullopt;
    return value;
}

juce::String shortest (float value)
{
    char buffer[32] = {};
    const auto [last, error] = std::to_chars (buffer, buffer + sizeof (buffer), value);
    // Only reached if 32 characters are not enough.
    if (error != std::errc())
        return juce::String (value);
    return juce::String (buffer, static_cast<size_t> (last - buffer));
}
} // namespace NumberText
