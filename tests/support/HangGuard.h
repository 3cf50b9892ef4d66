#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// Ends the test binary with a message if the scope is not left in time, so
// that a test of something that once hung fails instead of stalling the run.
// Only a guard: the limit is far above what the work should take.
class HangGuard
{
public:
    explicit HangGuard (std::string whatRuns, std::chrono::seconds limit = std::chrono::seconds (60))
        : what (std::move (whatRuns))
        , watcher ([this, limit] { watch (limit); })
    {
    }

    ~HangGuard()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            finished = true;
        }
        wake.notify_one();
        watcher.join();
    }

    HangGuard (const HangGuard&) = delete;
    HangGuard& operator= (const HangGuard&) = delete;

private:
    void watch (std::chrono::seconds limit)
    {
        std::unique_lock<std::mutex> lock (mutex);
        if (wake.wait_for (lock, limit, [this] { return finished; }))
            return;
        std::fprintf (stderr, "HANG: %s did not finish within %lld s\n", what.c_str(),
                      static_cast<long long> (limit.count()));
        std::fflush (stderr);
        std::abort();
    }

    std::string what;
    std::mutex mutex;
    std::condition_variable wake;
    bool finished = false;
    std::thread watcher; // last: it reads the members above
};
