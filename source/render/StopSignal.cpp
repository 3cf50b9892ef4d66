/*
 * Records SIGINT or SIGTERM in one atomic so that work loops can poll for a stop. Signals are
 * recorded only after install has run. request and clear set or reset the same value from ordinary
 * code.
 */
#include "render/StopSignal.h"

#include <atomic>
#include <csignal>

namespace
{
// Lock-free, so reading and writing it is safe inside a signal handler.
std::atomic<int> signalSeen{0};
static_assert (std::atomic<int>::is_always_lock_free);

extern "C" void recordSignal (int signalNumber)
{
    // A later signal overwrites an earlier one; relaxed ordering is enough because only this one
    // value is shared.
    signalSeen.store (signalNumber, std::memory_order_relaxed);
}
} // namespace

namespace StopSignal
{
void install()
{
    struct sigaction action = {};
    action.sa_handler = recordSignal;
    sigemptyset (&action.sa_mask);
    // Interrupted system calls restart instead of failing, so the stop is noticed only when the
    // code polls.
    action.sa_flags = SA_RESTART;
    sigaction (SIGINT, &action, nullptr);
    sigaction (SIGTERM, &action, nullptr);
}

bool stopRequested() noexcept
{
    return signalSeen.load (std::memory_order_relaxed) != 0;
}

int receivedSignal() noexcept
{
    return signalSeen.load (std::memory_order_relaxed);
}

void request (int signalNumber) noexcept
{
    signalSeen.store (signalNumber, std::memory_order_relaxed);
}

void clear() noexcept
{
    signalSeen.store (0, std::memory_order_relaxed);
}
} // namespace StopSignal
