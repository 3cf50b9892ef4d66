#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

// What one running check shares with whoever may have to stop it: the web
// stream it is reading (so an abort can cancel the request mid-way), an abort
// flag, and whether the check's work has ended. The check's thread and the
// registry of running checks each hold it through a shared pointer, so it
// outlives both.
class UpdateCheckControl
{
public:
    // Check side. Registers the stream for cancelling; false when the check has
    // been aborted already and must not start the request.
    bool attach (juce::WebInputStream& stream);
    // Must be called before the attached stream is destroyed.
    void detach();
    bool isAborted() const;
    // Runs `action` unless the check has been aborted; an abort waits for it,
    // so nothing the action starts can follow a completed abort.
    template <typename Action>
    bool runUnlessAborted (Action&& action)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        if (aborted)
            return false;
        action();
        return true;
    }
    void markFinished();

    // Stopping side.
    void abort();
    bool isFinished() const;
    bool waitUntilFinished (std::chrono::steady_clock::time_point deadline);

private:
    mutable std::mutex mutex;
    std::condition_variable finishedChanged;
    juce::WebInputStream* stream = nullptr;
    bool aborted = false;
    bool finished = false;
};
