#pragma once

#include "update/UpdateCheckControl.h"
#include "update/UpdateFeed.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <optional>

// Asks the update feed in the background whether a newer release exists and,
// if so, shows an UpdatePopup on the given component. When the installed
// version is current, or anything fails, nothing at all is shown.
namespace UpdateChecker
{
// Connection time-out of the feed request; a server that stops sending for
// this long ends the request too.
inline constexpr int connectionTimeoutMs = 5000;

// The whole check (connecting, headers and body together) ends by this time
// at the latest, however slowly a server sends.
inline constexpr std::chrono::milliseconds checkTimeLimit{15000};

// Starts the check on a thread of its own and returns at once; message
// thread only. The popup appears on `target` only if the target still exists
// when the answer arrives; with no target nothing is shown. At most one check
// runs at a time: asking while one runs for the same feed and version adds
// `target` to the windows that get its answer, and asking for anything else
// meanwhile does nothing.
void checkForUpdates (const juce::URL& feed, const juce::String& currentVersion, juce::Component* target);

// The same with the feed address from the environment and this build's
// version; does nothing when the check is switched off.
void checkForUpdates (juce::Component* target);

// The check's work, blocking: fetch at most UpdateFeed::maxBodyBytes of the
// feed within `timeLimit`, parse it and compare versions. The release to
// announce, or nothing.
std::optional<UpdateInfo> findNewerRelease (const juce::URL& feed, const juce::String& currentVersion,
                                            UpdateCheckControl& control,
                                            std::chrono::milliseconds timeLimit = checkTimeLimit);
} // namespace UpdateChecker
