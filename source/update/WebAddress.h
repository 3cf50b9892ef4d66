#pragma once

#include <juce_core/juce_core.h>

namespace WebAddress
{
// "http://" or "https://" (any letter case) followed by a non-empty host.
bool hasWebScheme (const juce::String& address);

// Whether the "Download" button may hand `address` to the desktop. The
// framework launches links through "/bin/sh -c" with the address inside
// double quotes, so besides being a web address it must consist of printable
// ASCII URL characters other than the four the shell still reads there
// ('"', '$', '`', '\'). Anything else (file: or javascript: links, local
// paths, addresses with spaces or command substitutions) is refused.
bool isOpenableDownloadAddress (const juce::String& address);
} // namespace WebAddress
