#pragma once

#include "render/RenderPlan.h"
#include "render/RenderSettings.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>

struct FileOutcome
{
    bool rendered = false;
    bool interrupted = false; // a stop request ended it; nothing was written
    juce::String error;       // why it was not rendered
    juce::int64 outputFrames = 0;
    double sampleRate = 0.0;
    bool stoppedAtCap = false; // the automatic tail was still sounding at its cap
    juce::int64 clippedSamples = 0;
};

// Renders one file whole with a processor of its own: reads the input block
// by block (mono feeds both channels), runs it through the processor in
// blocks of exactly the chosen size (the last one filled up with silence,
// then silence for the tail), drops the first latency samples so the output
// lines up with the input, and writes the output through a staged file.
// `audioMicroseconds` grows with every block written, for progress display.
FileOutcome renderFile (const RenderJob& job, const RenderSettings& settings, bool replaceExisting,
                        juce::AudioFormatManager& formats, std::atomic<juce::int64>& audioMicroseconds);
