#pragma once

#include <juce_core/juce_core.h>

// Exit statuses of the program.
namespace ExitStatus
{
inline constexpr int allRendered = 0;
inline constexpr int someFailed = 1;
inline constexpr int badUsage = 2;
// A stop request ends the program with 128 + the signal's number.
inline constexpr int stoppedBase = 128;
} // namespace ExitStatus

// The whole program after start-up: reads the arguments (without the program
// name), renders and returns the exit status. Expects the framework to be
// initialised on the calling thread.
int runRenderer (const juce::StringArray& arguments);
