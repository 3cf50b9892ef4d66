#pragma once

#include <juce_core/juce_core.h>

namespace WebAddress
{
// "http://" or "https://" (any letter case) followed by a non-empty host.
bool hasWebScheme (const juce::String& address);

// Whether the "Download" button may hand `address` to the desktop. No shell
// reads it (see DesktopOpener), but the feed is not to be trusted with more
// than a plain web page: besides being a web address it must consist of
// printable ASCII URL characters other than '"', '$', '`' and '\'. Anything
// else (file: or javascript: links, local paths, addresses with spaces or
// what would have been command substitutions) is refused.
bool isOpenableDownloadAddress (const juce::String& address);
} // namespace WebAddress
