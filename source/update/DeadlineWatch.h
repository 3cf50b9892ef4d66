#pragma once

#include "update/UpdateCheckControl.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Aborts a check when its time is up, wherever the check stands: connecting,
// waiting for headers or reading a body that trickles in. The framework's web
// stream bounds only the connection, so a watcher thread cancels the request
// from outside at the deadline; the check's own blocking read then returns
// within about a second. Going out of scope before the deadline dismisses the
// watch at once.
class DeadlineWatch
{
public:
    DeadlineWatch (UpdateCheckControl& control, std::chrono::steady_clock::time_point deadline);
    ~DeadlineWatch();
    DeadlineWatch (const DeadlineWatch&) = delete;
    DeadlineWatch& operator= (const DeadlineWatch&) = delete;

    // False when no watcher thread could be started; the check must then not
    // start its request, as nothing would bound it.
    bool isWatching() const { return watcher.joinable(); }

private:
    std::mutex mutex;
    std::condition_variable dismissed;
    bool done = false;
    std::thread watcher;
};
