/*
 * Vets update-feed addresses before the Download button opens them: hasWebScheme needs an http or
 * https prefix in any letter case with a host after it, and isOpenableDownloadAddress also needs
 * every character to be an ASCII letter, digit or listed URL punctuation.
 */
#include "update/WebAddress.h"

#include <cstring>

namespace WebAddress
{
namespace
{
bool isUrlCharacter (juce::juce_wchar c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // RFC 3986 unreserved, reserved and '%', less '$'.
    return juce::String ("-._~:/?#[]@!&'()*+,;=%").containsChar (c);
}
} // namespace

bool hasWebScheme (const juce::String& address)
{
    for (const auto* prefix : {"http://", "https://"})
        if (address.startsWithIgnoreCase (prefix))
        {
            const auto first = address[static_cast<int> (std::strlen (prefix))];
            // A bare prefix, or one followed at once by '/', '?' or '#', has no host and is
            // refused.
            return first != 0 && first != '/' && first != '?' && first != '#';
        }
    return false;
}

bool isOpenableDownloadAddress (const juce::String& address)
{
    if (!hasWebScheme (address))
        return false;
    for (auto p = address.getCharPointer(); !p.isEmpty(); ++p)
        if (!isUrlCharacter (*p))
            return false;
    return true;
}
} // namespace WebAddress
