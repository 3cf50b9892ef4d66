/*
 * Renders one input file through a newly created processor into a staged WAV file at the input's
 * sample rate. Each pass reads a block from the input, zero-filling past its end, processes it,
 * advances the play head and drops the processor's first `latency` frames. The tail tracker then
 * decides how many frames are kept and when the render ends. A stop request returns an interrupted
 * outcome, and each kept block adds its duration to the shared `audioMicroseconds` counter.
 */
#include "render/FileRenderer.h"

#include "plugin/PluginProcessor.h"
#include "render/AudioInput.h"
#include "render/AudioOutput.h"
#include "render/RenderPlayHead.h"
#include "render/StopSignal.h"
#include "render/TailPolicy.h"

#include <algorithm>

namespace
{
// An outcome whose only field set by this code is the error.
FileOutcome failed (const juce::String& error)
{
    FileOutcome outcome;
    outcome.error = error;
    return outcome;
}
} // namespace

FileOutcome renderFile (const RenderJob& job, const RenderSettings& settings, bool replaceExisting,
                        juce::AudioFormatManager& formats, std::atomic<juce::int64>& audioMicroseconds)
{
    const auto input = openInput (job.input, formats);
    if (input.reader == nullptr)
        return failed (input.error);
    auto& reader = *input.reader;
    const auto sampleRate = reader.sampleRate;

    RenderPlayHead playHead (settings.tempo, sampleRate);
    auto processor = createProcessor (settings, sampleRate);
    processor->setPlayHead (&playHead);
    // The tracker knows where the input ends and how long a tail the plan allows beyond it.
    TailTracker tail (input.length, planTail (settings.tail, *processor, sampleRate, settings.tempo));

    juce::String error;
    auto output = StagedWavFile::create (job.output, sampleRate, settings.format, error);
    if (output == nullptr)
        return failed (error);

    const int blockSize = settings.blockSize;
    const int latency = processor->getLatencySamples();
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    juce::int64 readPosition = 0;
    juce::int64 processed = 0;
    // Only the tracker ends the loop, so blocks continue past the input's end to render the tail
    // from silence.
    while (!tail.finished())
    {
        if (StopSignal::stopRequested())
        {
            FileOutcome outcome;
            outcome.interrupted = true;
            // Returning destroys `output`, and its destructor deletes the temporary file.
            return outcome; // the staged file goes with `output`
        }

        // Cleared on every pass so that frames past the input's end are silence.
        block.clear();
        // With a length of 1000 and blocks of 512, the passes read 512, then 488, then nothing.
        const auto toRead = static_cast<int> (std::min<juce::int64> (blockSize, input.length - readPosition));
        // Both channel flags are set, so a mono file fills the left and the right channel.
        if (toRead > 0 && !reader.read (&block, 0, toRead, readPosition, true, true))
            return failed ("could not be read to the end");
        readPosition += std::max (toRead, 0);

        processor->processBlock (block, midi);
        playHead.advance (blockSize);

        // The first `latency` frames come before the input's first frame.
        const auto skip = static_cast<int> (std::clamp<juce::int64> (latency - processed, 0, blockSize));
        processed += blockSize;
        if (skip == blockSize)
            continue;
        const auto* left = block.getReadPointer (0, skip);
        const auto* right = block.getReadPointer (1, skip);
        // The tracker may keep fewer frames than it is offered once the tail ends or hits its cap.
        const auto kept = tail.offer (left, right, blockSize - skip);
        if (!output->write (left, right, kept))
            return failed ("could not be written (is the disk full?)");
        // 512 kept frames at 48000 Hz add 10,666 microseconds.
        audioMicroseconds += static_cast<juce::int64> (1.0e6 * kept / sampleRate);
    }
    processor->releaseResources();

    FileOutcome outcome;
    outcome.sampleRate = sampleRate;
    outcome.outputFrames = output->framesWritten();
    outcome.stoppedAtCap = tail.stoppedAtCap();
    outcome.clippedSamples = output->clippedSamples();
    // On a failed commit the counts are still filled in, `error` says why, and `rendered` is left
    // unset by this code.
    if (!output->commit (replaceExisting, outcome.error))
        return outcome;
    outcome.rendered = true;
    return outcome;
}
