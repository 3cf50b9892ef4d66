#pragma once

#include <functional>

// The framework is built without modal loops: tests that need the message
// thread to run (windows, calls the hosting code hands over to the message
// thread) drive its queue by hand.

// Dispatches messages for about this long.
void dispatchMessagesFor (int milliseconds);

// Dispatches messages until `done` returns true.
void dispatchMessagesUntil (const std::function<bool()>& done);
