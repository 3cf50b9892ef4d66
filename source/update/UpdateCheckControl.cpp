/*
 * One mutex guards every member, so an abort cannot fall between attach's look at the flag and its
 * storing of the stream: either attach refuses, or abort finds the stream to cancel. Waiters sleep
 * on a condition variable until finished is set.
 */
#include "update/UpdateCheckControl.h"

bool UpdateCheckControl::attach (juce::WebInputStream& streamToCancel)
{
    const std::lock_guard<std::mutex> lock (mutex);
    if (aborted)
        return false;
    stream = &streamToCancel;
    return true;
}

void UpdateCheckControl::detach()
{
    const std::lock_guard<std::mutex> lock (mutex);
    stream = nullptr;
}

bool UpdateCheckControl::isAborted() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return aborted;
}

void UpdateCheckControl::markFinished()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        finished = true;
    }
    // Notified after unlocking; the waiters' predicate rereads finished under the lock, so no
    // signal is lost.
    finishedChanged.notify_all();
}

// Cancelling closes the connection at once; the check's thread notices when
// its wait for network activity next returns, within about a second.
void UpdateCheckControl::abort()
{
    const std::lock_guard<std::mutex> lock (mutex);
    aborted = true;
    if (stream != nullptr)
        stream->cancel();
}

bool UpdateCheckControl::isFinished() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return finished;
}

bool UpdateCheckControl::waitUntilFinished (std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock<std::mutex> lock (mutex);
    // False only when the deadline passes with finished still unset.
    return finishedChanged.wait_until (lock, deadline, [this] { return finished; });
}
