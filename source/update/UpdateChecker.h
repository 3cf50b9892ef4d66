#pragma once

#include "update/UpdateCheckControl.h"
#include "update/UpdateFeed.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// Asks the update feed in the background whether a newer release exists and,
// if so, shows an UpdatePopup on the given component. When the installed
// version is current, or anything fails, nothing at all is shown.
namespace UpdateChecker
{
// Connection time-out of the feed request; a server that stops sending for
// this long ends the request too.
inline constexpr int connectionTimeoutMs = 5000;

// Starts the check on a thread of its own and returns at once. The popup
// appears on `target` (message thread) only if the target still exists when
// the answer arrives; with no target nothing is shown.
void checkForUpdates (const juce::URL& feed, const juce::String& currentVersion, juce::Component* target);

// The same with the feed address from the environment and this build's
// version; does nothing when the check is switched off.
void checkForUpdates (juce::Component* target);

// The check's work, blocking: fetch at most UpdateFeed::maxBodyBytes of the
// feed, parse it and compare versions. The release to announce, or nothing.
std::optional<UpdateInfo> findNewerRelease (const juce::URL& feed, const juce::String& currentVersion,
                                            UpdateCheckControl& control);
} // namespace UpdateChecker
