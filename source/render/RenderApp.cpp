/*
 * Drives one command-line run in order: parse the options, answer information requests, settle the
 * settings, plan the jobs, create the output folders, then render. Each stage before rendering can
 * end the run with its error before any audio is rendered. While rendering, the main thread polls
 * the job pool, reports finished files in the order they arrive and refreshes the progress
 * display. The exit status is chosen from the failures and from any stop request.
 */
#include "render/RenderApp.h"

#include "plugin/PluginProcessor.h"
#include "render/AudioInput.h"
#include "render/JobPool.h"
#include "render/ParameterCatalogue.h"
#include "render/PresetLookup.h"
#include "render/ProgressDisplay.h"
#include "render/RenderOptions.h"
#include "render/RenderPlan.h"
#include "render/RenderSettings.h"
#include "render/StopSignal.h"
#include "update/ProductVersion.h"

#include <cstdio>

namespace
{
constexpr const char* programName = "halvenor-render";

void print (std::FILE* stream, const juce::String& text)
{
    std::fputs (text.toRawUTF8(), stream);
    std::fflush (stream);
}

int usageError (const juce::String& error)
{
    print (stderr,
           juce::String (programName) + ": " + error + "\nNothing was written; --help shows the usage.\n");
    // Every usage error goes to standard error with the same hint and the badUsage status.
    return ExitStatus::badUsage;
}

// --help, --version and the listings: print and stop.
int printInformation (const RenderOptions& options)
{
    // Several information flags in one call each print their part; the result is always
    // allRendered.
    if (options.showHelp)
        print (stdout, usageText());
    if (options.showVersion)
        print (stdout, juce::String (programName) + " " + productVersion + "\n");
    if (options.listPresets || options.listParameters)
    {
        // Constructing the processor installs the factory bank on first use,
        // as the plug-in does, so the listing shows it.
        VelmoraAudioProcessor processor;
        if (options.listParameters)
            print (stdout, parameterListing (describeParameters (processor)));
        if (options.listPresets)
            print (stdout, PresetLookup::listing());
    }
    return ExitStatus::allRendered;
}

juce::StringArray inputExtensions()
{
    juce::AudioFormatManager formats;
    registerInputFormats (formats);
    juce::StringArray extensions;
    for (int i = 0; i < formats.getNumKnownFormats(); ++i)
        extensions.addArray (formats.getKnownFormat (i)->getFileExtensions());
    // Duplicates are removed ignoring case, so "wav" and "WAV" count once.
    extensions.removeDuplicates (true);
    return extensions;
}

juce::String shownPath (const juce::File& file)
{
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    // Paths under the working directory are shown relative to it; all others are shown in full.
    return file.isAChildOf (cwd) ? file.getRelativePathFrom (cwd) : file.getFullPathName();
}

struct Tally
{
    int rendered = 0;
    int failed = 0;
};

void report (const RenderJob& job, const FinishedFile& finished, ProgressDisplay& display, Tally& tally)
{
    const auto& outcome = finished.outcome;
    const auto input = shownPath (job.input);
    // Interrupted files are neither counted nor shown; the stop message in render() accounts for
    // them.
    if (outcome.interrupted)
        return;
    if (!outcome.rendered)
    {
        ++tally.failed;
        display.fileFailed();
        display.problem ("error: " + input + ": " + outcome.error);
        return;
    }
    ++tally.rendered;
    // Duration in seconds: 96000 frames at 48000 Hz gives 2 s.
    const auto seconds = static_cast<double> (outcome.outputFrames) / outcome.sampleRate;
    if (outcome.stoppedAtCap)
        display.problem ("warning: " + input +
                         ": the tail still sounded after 60 s (a frozen or endless "
                         "setting?); it stops there");
    if (outcome.clippedSamples > 0)
        display.problem ("warning: " + input + ": " + juce::String (outcome.clippedSamples) +
                         " samples clipped at 0 dBFS (--format f32 keeps them, or lower outputgain)");
    // Any warnings come before the file's own line.
    display.fileRendered (input, shownPath (job.output), seconds, finished.seconds);
}

int render (const RenderOptions& options, const RenderSettings& settings, const RenderPlan& plan)
{
    const auto jobCount = static_cast<int> (plan.jobs.size());
    ProgressDisplay display (ProgressDisplay::styleFor (options.quiet), jobCount);
    for (const auto& skipped : plan.skipped)
        display.problem ("error: " + skipped.input + ": " + skipped.reason);

    Tally tally;
    // Skipped inputs count as failures from the start, so any skipped input makes the status
    // someFailed.
    tally.failed = static_cast<int> (plan.skipped.size());
    if (jobCount > 0)
    {
        // Uses --jobs when it is positive and the available cores otherwise, but never more
        // workers than jobs.
        const auto workers = std::min (options.jobs > 0 ? options.jobs : JobPool::availableCores(), jobCount);
        JobPool pool (plan.jobs, settings, options.force, workers);
        // collect() returns as soon as files finish or after 100 ms, so the bar is refreshed at
        // least that often while long files render.
        while (!pool.finished())
        {
            for (const auto& finished : pool.collect (std::chrono::milliseconds (100)))
                report (plan.jobs[finished.jobIndex], finished, display, tally);
            display.update (static_cast<double> (pool.audioMicroseconds()) / 1.0e6);
        }
        display.summary (tally.rendered, static_cast<double> (pool.audioMicroseconds()) / 1.0e6);
    }

    // Checked after the pool has joined its threads, so every worker has returned. The status adds
    // the received signal to stoppedBase.
    if (StopSignal::stopRequested())
    {
        display.problem ("stopped: " + juce::String (tally.rendered) + " of " + juce::String (jobCount) +
                         " files were rendered; no partial file was left behind");
        return ExitStatus::stoppedBase + StopSignal::receivedSignal();
    }
    return tally.failed > 0 ? ExitStatus::someFailed : ExitStatus::allRendered;
}
} // namespace

int runRenderer (const juce::StringArray& arguments)
{
    const auto parsed = parseCommandLine (arguments);
    if (!parsed.options.has_value())
        return usageError (parsed.error);
    const auto& options = *parsed.options;
    if (options.showHelp || options.showVersion || options.listPresets || options.listParameters)
        return printInformation (options);

    const auto settled = settleSettings (options);
    if (!settled.settings.has_value())
        return usageError (settled.error);

    const auto plan = planRender (options, inputExtensions());
    if (plan.usageError.isNotEmpty())
        return usageError (plan.usageError);

    juce::String error;
    if (!createOutputFolders (plan, error))
    {
        // Folder failures are printed without the usage hint and end the run as someFailed.
        print (stderr, juce::String (programName) + ": " + error + "\n");
        return ExitStatus::someFailed;
    }
    return render (options, *settled.settings, plan);
}
