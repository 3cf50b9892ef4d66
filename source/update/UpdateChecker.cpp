#include "update/UpdateChecker.h"
#include "update/DeadlineWatch.h"
#include "update/ProductVersion.h"
#include "update/UpdateCheckAudience.h"
#include "update/UpdateCheckRegistry.h"
#include "update/UpdatePopup.h"
#include "update/VersionCompare.h"

#include <array>
#include <memory>
#include <mutex>

namespace UpdateChecker
{
namespace
{
// Keeps the stream registered for cancelling exactly as long as it exists.
struct AttachedStream
{
    AttachedStream (UpdateCheckControl& controlToUse, juce::WebInputStream& stream)
        : control (controlToUse)
        , attached (control.attach (stream))
    {
    }
    ~AttachedStream() { control.detach(); }
    AttachedStream (const AttachedStream&) = delete;
    AttachedStream& operator= (const AttachedStream&) = delete;

    UpdateCheckControl& control;
    const bool attached;
};

using Clock = std::chrono::steady_clock;

// The body of a successful (2xx) answer, or nothing when there is no answer,
// an error status, a broken transfer, an abort, more than maxBodyBytes or no
// complete body by the deadline. The body is read in small pieces with the
// deadline checked between them; a piece that does not come in time is cut
// off by the caller's DeadlineWatch.
std::optional<juce::String> fetchBody (const juce::URL& feed, UpdateCheckControl& control,
                                       Clock::time_point deadline)
{
    juce::WebInputStream stream (feed, false);
    stream.withConnectionTimeout (connectionTimeoutMs);
    const AttachedStream attachment (control, stream);
    if (!attachment.attached || !stream.connect (nullptr) || stream.isError())
        return std::nullopt;

    const auto status = stream.getStatusCode();
    if (status < 200 || status > 299)
        return std::nullopt;

    juce::MemoryBlock body;
    std::array<char, 1024> chunk;
    for (;;)
    {
        if (Clock::now() >= deadline)
            return std::nullopt;
        // Asking for one byte beyond the limit tells a full-size body from a
        // longer one without reading the rest.
        const auto room = static_cast<int> (UpdateFeed::maxBodyBytes + 1 - body.getSize());
        if (room <= 0)
            return std::nullopt;
        const auto got = stream.read (chunk.data(), std::min (room, static_cast<int> (chunk.size())));
        if (got <= 0)
            break;
        body.append (chunk.data(), static_cast<size_t> (got));
    }

    if (stream.isError() || control.isAborted())
        return std::nullopt;
    return juce::String::createStringFromData (body.getData(), static_cast<int> (body.getSize()));
}

// The one check in flight: what it asks, and who waits for its answer. Plain
// texts, so that nothing the framework counts as a leak outlives it.
struct Flight
{
    juce::String feed;
    juce::String currentVersion;
    std::shared_ptr<UpdateCheckAudience> audience;
};

std::mutex flightMutex;
Flight flight;

void showRelease (const std::vector<UpdateCheckAudience::Target>& targets, const UpdateInfo& release)
{
    for (const auto& target : targets)
        if (auto* shown = target.getComponent())
            UpdatePopup::showOn (*shown, release);
}
} // namespace

std::optional<UpdateInfo> findNewerRelease (const juce::URL& feed, const juce::String& currentVersion,
                                            UpdateCheckControl& control, std::chrono::milliseconds timeLimit)
{
    const auto deadline = Clock::now() + timeLimit;
    const DeadlineWatch watch (control, deadline);
    if (!watch.isWatching())
        return std::nullopt;

    const auto body = fetchBody (feed, control, deadline);
    if (!body.has_value())
        return std::nullopt;

    auto info = UpdateFeed::parse (*body);
    if (!info.has_value() || !isNewerVersion (info->version.toStdString(), currentVersion.toStdString()))
        return std::nullopt;
    return info;
}

void checkForUpdates (const juce::URL& feed, const juce::String& currentVersion, juce::Component* target)
{
    const std::lock_guard<std::mutex> lock (flightMutex);
    if (flight.audience != nullptr && flight.audience->isOpen())
    {
        if (flight.feed == feed.toString (true) && flight.currentVersion == currentVersion)
            if (flight.audience->join (target))
                return;
        if (flight.audience->isOpen())
            return; // one check at a time
    }

    auto audience = std::make_shared<UpdateCheckAudience>();
    audience->join (target);
    // The thread touches only these copies; the weak references are read on
    // the message thread alone.
    const auto launched = UpdateCheckRegistry::getInstance()->launch (
        [feed, currentVersion, audience] (UpdateCheckControl& control)
        {
            const auto release = findNewerRelease (feed, currentVersion, control);
            // Closed whatever the outcome, so that the next request starts afresh.
            auto targets = audience->close();
            if (!release.has_value() || targets.empty())
                return;

            control.runUnlessAborted (
                [&]
                {
                    juce::MessageManager::callAsync ([targets = std::move (targets), info = *release]
                                                     { showRelease (targets, info); });
                });
        });
    if (!launched)
    {
        audience->close();
        return;
    }
    flight = {feed.toString (true), currentVersion, std::move (audience)};
}

void checkForUpdates (juce::Component* target)
{
    if (const auto feed = UpdateFeed::addressFromEnvironment())
        checkForUpdates (*feed, productVersion, target);
}
} // namespace UpdateChecker
