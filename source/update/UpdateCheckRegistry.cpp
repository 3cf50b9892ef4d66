#include "update/UpdateCheckRegistry.h"

#include <algorithm>

JUCE_IMPLEMENT_SINGLETON (UpdateCheckRegistry)

UpdateCheckRegistry::~UpdateCheckRegistry()
{
    abortAll (shutdownWaitMs);
    clearSingletonInstance();
}

bool UpdateCheckRegistry::launch (std::function<void (UpdateCheckControl&)> work)
{
    auto control = std::make_shared<UpdateCheckControl>();
    const std::lock_guard<std::mutex> lock (mutex);
    joinFinishedChecks();
    try
    {
        checks.reserve (checks.size() + 1); // so that storing the started thread cannot fail
        // The work and everything it captured (the target's weak reference,
        // the texts) are released before the check reports itself finished, so
        // that a finished check holds nothing of the user interface.
        std::thread thread (
            [control, task = std::move (work)]() mutable
            {
                task (*control);
                task = nullptr;
                control->markFinished();
            });
        checks.push_back ({std::move (control), std::move (thread)});
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

int UpdateCheckRegistry::getNumRunning() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return static_cast<int> (std::count_if (
        checks.begin(), checks.end(), [] (const Check& check) { return !check.control->isFinished(); }));
}

bool UpdateCheckRegistry::waitUntilIdle (int timeoutMs) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
    std::vector<std::shared_ptr<UpdateCheckControl>> controls;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        for (const auto& check : checks)
            controls.push_back (check.control);
    }
    return std::all_of (controls.begin(), controls.end(),
                        [deadline] (const auto& control) { return control->waitUntilFinished (deadline); });
}

int UpdateCheckRegistry::abortAll (int timeoutMs)
{
    std::vector<Check> stopping;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        stopping.swap (checks);
    }

    for (auto& check : stopping)
        check.control->abort();

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
    int leftRunning = 0;
    for (auto& check : stopping)
    {
        if (check.control->waitUntilFinished (deadline))
        {
            check.thread.join();
        }
        else
        {
            // Nothing better is possible for a request that ignores the abort:
            // it holds only its own copies and can no longer post a result.
            check.thread.detach();
            ++leftRunning;
        }
    }
    return leftRunning;
}

// Called with the lock held. A finished check's thread has only its return
// left to run, so joining it does not block.
void UpdateCheckRegistry::joinFinishedChecks()
{
    const auto finished = std::stable_partition (
        checks.begin(), checks.end(), [] (const Check& check) { return !check.control->isFinished(); });
    for (auto it = finished; it != checks.end(); ++it)
        it->thread.join();
    checks.erase (finished, checks.end());
}
