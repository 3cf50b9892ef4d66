#include "update/UpdateChecker.h"
#include "update/ProductVersion.h"
#include "update/UpdateCheckRegistry.h"
#include "update/UpdatePopup.h"
#include "update/VersionCompare.h"

#include <array>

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

// The body of a successful (2xx) answer, or nothing when there is no answer,
// an error status, a broken transfer, an abort or more than maxBodyBytes.
std::optional<juce::String> fetchBody (const juce::URL& feed, UpdateCheckControl& control)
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
    std::array<char, 4096> chunk;
    for (;;)
    {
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
} // namespace

std::optional<UpdateInfo> findNewerRelease (const juce::URL& feed, const juce::String& currentVersion,
                                            UpdateCheckControl& control)
{
    const auto body = fetchBody (feed, control);
    if (!body.has_value())
        return std::nullopt;

    auto info = UpdateFeed::parse (*body);
    if (!info.has_value() || !isNewerVersion (info->version.toStdString(), currentVersion.toStdString()))
        return std::nullopt;
    return info;
}

void checkForUpdates (const juce::URL& feed, const juce::String& currentVersion, juce::Component* target)
{
    // The thread touches only these copies; the weak reference is read on the
    // message thread alone.
    UpdateCheckRegistry::getInstance()->launch (
        [feed, currentVersion,
         weakTarget = juce::Component::SafePointer<juce::Component> (target)] (UpdateCheckControl& control)
        {
            const auto release = findNewerRelease (feed, currentVersion, control);
            if (!release.has_value())
                return;

            control.runUnlessAborted (
                [&]
                {
                    juce::MessageManager::callAsync (
                        [weakTarget, info = *release]
                        {
                            if (auto* shown = weakTarget.getComponent())
                                UpdatePopup::showOn (*shown, info);
                        });
                });
        });
}

void checkForUpdates (juce::Component* target)
{
    if (const auto feed = UpdateFeed::addressFromEnvironment())
        checkForUpdates (*feed, productVersion, target);
}
} // namespace UpdateChecker
