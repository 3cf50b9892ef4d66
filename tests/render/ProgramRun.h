#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

// Runs the built halvenor-render the way a user's batch job does: its own
// process, no X display, a configuration folder of the test's choosing and
// the update check off. Output goes to files, read once the program ends.
struct ProgramResult
{
    int status = -1;     // exit status, or 128 + signal when killed by one
    juce::String output; // standard output
    juce::String errors; // standard error
};

class RunningProgram
{
public:
    RunningProgram (const juce::StringArray& arguments, const juce::File& workingDirectory,
                    const juce::File& configHome);
    ~RunningProgram();
    RunningProgram (const RunningProgram&) = delete;
    RunningProgram& operator= (const RunningProgram&) = delete;

    void sendSignal (int signalNumber) const;

    // Waits for the end (a generous bound guards against a hang: the program
    // is then killed and the status is -1).
    ProgramResult wait (int timeoutSeconds = 300);

private:
    pid_t pid = -1;
    juce::File scratch;
};

ProgramResult runProgram (const juce::StringArray& arguments, const juce::File& workingDirectory,
                          const juce::File& configHome);
