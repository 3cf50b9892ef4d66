#pragma once

#include <functional>

// The framework is built without modal loops: tests that need the message
// thread to run (windows, update checks, calls a hosted plug-in hands over to
// the message thread) drive its queue by hand. For the test binaries on the
// plug-in's shared code and for those that host the built bundles alike.

// Dispatches what is queued now, and what that posts at once.
void dispatchPendingMessages();

// Dispatches messages until `done` returns true or `timeoutMs` has passed (a
// safety net against hangs, not a timing check); returns done().
bool dispatchMessagesUntil (const std::function<bool()>& done, int timeoutMs = 10000);

// Dispatches messages for about this long.
void dispatchMessagesFor (int milliseconds);
