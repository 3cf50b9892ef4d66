/*
 * Runs the plan's jobs on worker threads that claim indices from a shared atomic counter, so each
 * job goes to exactly one worker. Each worker has its own format manager. Outcomes go into a
 * mutex-guarded list that collect() drains, and the condition variable wakes the collector on
 * every finished file and on every worker exit.
 */
#include "render/JobPool.h"

#include "render/AudioInput.h"
#include "render/StopSignal.h"

#include <sched.h>

JobPool::JobPool (const std::vector<RenderJob>& jobList, const RenderSettings& renderSettings, bool replace,
                  int workers)
    : jobs (jobList)
    , settings (renderSettings)
    , replaceExisting (replace)
{
    // Set before any thread starts, so no worker's decrement can come before it. A zero or
    // negative count still gets one worker.
    workersRunning = std::max (1, workers);
    for (int i = 0; i < workersRunning; ++i)
        threads.emplace_back ([this] { work(); });
}

JobPool::~JobPool()
{
    for (auto& thread : threads)
        thread.join();
}

void JobPool::work()
{
    juce::AudioFormatManager formats;
    registerInputFormats (formats);
    for (;;)
    {
        // With 3 jobs and 2 workers, indices 0 to 2 go to jobs, and indices 3 and 4 end the two
        // loops.
        const auto index = nextJob.fetch_add (1);
        if (index >= jobs.size() || StopSignal::stopRequested())
            break;

        FinishedFile done;
        done.jobIndex = index;
        const auto start = std::chrono::steady_clock::now();
        try
        {
            done.outcome = renderFile (jobs[index], settings, replaceExisting, formats, writtenAudio);
        }
        catch (const std::exception& failure)
        {
            // A throw becomes a failed outcome, so the worker goes on to the next file.
            done.outcome.error = "failed: " + juce::String (failure.what());
        }
        done.seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();

        const std::lock_guard<std::mutex> guard (lock);
        finishedFiles.push_back (std::move (done));
        changed.notify_all();
    }
    const std::lock_guard<std::mutex> guard (lock);
    // The last worker's exit wakes a waiting collect(), so it returns without waiting out its
    // timeout.
    --workersRunning;
    changed.notify_all();
}

std::vector<FinishedFile> JobPool::collect (std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> guard (lock);
    changed.wait_for (guard, timeout, [this] { return !finishedFiles.empty() || workersRunning == 0; });
    return std::exchange (finishedFiles, {});
}

bool JobPool::finished() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return workersRunning == 0 && finishedFiles.empty();
}

int JobPool::availableCores()
{
    cpu_set_t cores;
    CPU_ZERO (&cores);
    // The affinity mask counts only the cores this process may use. hardware_concurrency can
    // return 0, hence the max with 1.
    if (sched_getaffinity (0, sizeof (cores), &cores) == 0)
        return std::max (1, CPU_COUNT (&cores));
    return std::max (1, static_cast<int> (std::thread::hardware_concurrency()));
}
