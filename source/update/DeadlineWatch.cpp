/*
 * A watcher thread waits on dismissed until the deadline, or until the destructor sets done under
 * the mutex. Only a wait that times out with done still false calls control.abort.
 */
#include "update/DeadlineWatch.h"

#include <system_error>

DeadlineWatch::DeadlineWatch (UpdateCheckControl& control, std::chrono::steady_clock::time_point deadline)
{
    // If the thread cannot start, watcher stays empty.
    try
    {
        watcher = std::thread (
            [this, &control, deadline]
            {
                bool timeUp = false;
                {
                    std::unique_lock<std::mutex> lock (mutex);
                    timeUp = !dismissed.wait_until (lock, deadline, [this] { return done; });
                }
                if (timeUp)
                    control.abort();
            });
    }
    catch (const std::system_error&)
    {
    }
}

DeadlineWatch::~DeadlineWatch()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        done = true;
    }
    dismissed.notify_all();
    if (watcher.joinable())
        watcher.join();
}
