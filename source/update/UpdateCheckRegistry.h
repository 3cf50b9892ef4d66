#pragma once

#include "update/UpdateCheckControl.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

// The record of running update checks. Each check runs on a joinable thread
// of its own; when the framework shuts down (the last plug-in instance is
// gone, before the module can be unloaded) the registry aborts every check
// and waits a short while for their threads, so that no thread is left
// running code from an unloaded module, and none posts to a message manager
// that no longer exists.
class UpdateCheckRegistry : private juce::DeletedAtShutdown
{
public:
    // Long enough for an aborted request to notice (about a second at worst),
    // short enough not to stall a host closing a project.
    static constexpr int shutdownWaitMs = 1500;

    UpdateCheckRegistry() = default;
    ~UpdateCheckRegistry() override;

    // Runs `work` on a new thread; false when no thread could be started.
    bool launch (std::function<void (UpdateCheckControl&)> work);

    int getNumRunning() const;

    // Waits until every check has ended or the time is up; true when none runs.
    bool waitUntilIdle (int timeoutMs) const;

    // Aborts every running check and waits up to `timeoutMs` for their threads
    // to end; returns how many were still running and had to be left behind.
    int abortAll (int timeoutMs);

    JUCE_DECLARE_SINGLETON (UpdateCheckRegistry, false)

private:
    struct Check
    {
        std::shared_ptr<UpdateCheckControl> control;
        std::thread thread;
    };

    void joinFinishedChecks();

    mutable std::mutex mutex;
    std::vector<Check> checks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateCheckRegistry)
};
