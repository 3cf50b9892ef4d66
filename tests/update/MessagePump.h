#pragma once

#include <functional>

// The framework is built without modal loops, so tests drive the message
// queue themselves.
void dispatchPendingMessages();

// Dispatches messages until `done` returns true or `timeoutMs` has passed (a
// safety net against hangs, not a timing check); returns done().
bool dispatchMessagesUntil (const std::function<bool()>& done, int timeoutMs = 10000);
