#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Hands folders and links to the desktop ("xdg-open", found on PATH) as a
// child process started with an argument vector: no shell ever reads the
// target, so quotes, "$( )", back-quotes or semicolons in it are just
// characters of the one argument. The child starts in a session of its own
// with nothing of the host open in it but /dev/null as its standard streams,
// and is reaped on the message thread once it ends, so it never lingers as a
// zombie and nothing waits for it.
namespace DesktopOpener
{
inline constexpr const char* program = "xdg-open";

// Starts `program target`; message thread only. A target that starts with '-'
// would read as an option and is refused (folders are absolute paths and
// links start with their scheme, so a real target never does). The child's
// process id, or nothing when it was refused or could not be started.
std::optional<int> open (const juce::String& target);

// The same for a folder or file, by its absolute path.
std::optional<int> open (const juce::File& location);

// The same for a link.
std::optional<int> open (const juce::URL& link);

// Children started here that have not ended (or not been reaped) yet.
int getNumUnreaped();
} // namespace DesktopOpener
