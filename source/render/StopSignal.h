#pragma once

// Ctrl-C (SIGINT) and SIGTERM ask the renderer to stop. The handler only
// records the signal; workers poll `stopRequested` between blocks, drop their
// temporary files and return, and the program then exits with 128 + signal.
namespace StopSignal
{
void install();

bool stopRequested() noexcept;

// The signal that asked to stop, 0 when none did.
int receivedSignal() noexcept;

// For tests: asks to stop as a signal would, or forgets an earlier request.
void request (int signalNumber) noexcept;
void clear() noexcept;
} // namespace StopSignal
