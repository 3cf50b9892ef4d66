#pragma once

#include "render/FileRenderer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

struct FinishedFile
{
    size_t jobIndex = 0;
    FileOutcome outcome;
    double seconds = 0.0; // wall-clock time the file took
};

// Worker threads that take the files one at a time, in the plan's order,
// each file rendered whole by one worker with a processor of its own. A stop
// request lets every worker finish its current block and return.
class JobPool
{
public:
    JobPool (const std::vector<RenderJob>& jobs, const RenderSettings& settings, bool replaceExisting,
             int workers);
    ~JobPool();
    JobPool (const JobPool&) = delete;
    JobPool& operator= (const JobPool&) = delete;

    // Waits until a file finishes or `timeout` passes; returns the files that
    // finished since the last call.
    std::vector<FinishedFile> collect (std::chrono::milliseconds timeout);

    // True once every worker has returned.
    bool finished() const;

    // Audio written so far, in microseconds, over every file.
    juce::int64 audioMicroseconds() const noexcept { return writtenAudio.load(); }

    // Cores this process may run on.
    static int availableCores();

private:
    void work();

    const std::vector<RenderJob>& jobs;
    const RenderSettings& settings;
    const bool replaceExisting;

    std::atomic<size_t> nextJob{0};
    std::atomic<juce::int64> writtenAudio{0};

    mutable std::mutex lock;
    std::condition_variable changed;
    std::vector<FinishedFile> finishedFiles;
    int workersRunning = 0;

    std::vector<std::thread> threads;
};
