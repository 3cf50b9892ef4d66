#pragma once

#include "render/RenderOptions.h"

#include <juce_core/juce_core.h>

class VelmoraAudioProcessor;

// Where the output ends. The output is aligned with the input, so frame i of
// the output belongs to frame i of the input; after the input's last frame
// the tail follows.
struct TailPlan
{
    bool automatic = true;
    juce::int64 fixedFrames = 0; // tail length when not automatic
    // Automatic: quiet is counted from this many frames after the input's end
    // (the pre-delay plus the engines' build-up, during which a quiet output
    // does not mean the tail is over) ...
    juce::int64 quietCountStart = 0;
    // ... and the output ends once it has stayed below the threshold this
    // long (100 ms, longer where Pulse or Duck can hold the wet signal down
    // for a while), or at the cap.
    juce::int64 quietFrames = 0;
    juce::int64 capFrames = 0;

    static constexpr double quietThreshold = 3.1622776601683795e-5; // -90 dBFS
    static constexpr double quietSeconds = 0.1;
    static constexpr double buildUpSeconds = 0.5;
};

// The tail plan for a processor holding the render's settings. Uses the
// chain's own mappings (pre-delay time, pulse rate, duck release) at `tempo`.
TailPlan planTail (const TailSetting& setting, VelmoraAudioProcessor& processor, double sampleRate,
                   double tempo);

// Follows the output as it is rendered and says how much of it to keep.
class TailTracker
{
public:
    TailTracker (juce::int64 inputFrames, const TailPlan& plan);

    // Offers the next output frames; returns how many of them belong to the
    // output (fewer once the end is reached, then 0).
    int offer (const float* left, const float* right, int numFrames);

    bool finished() const noexcept { return end >= 0 && position >= end; }
    bool stoppedAtCap() const noexcept { return cappedAt; }

private:
    juce::int64 inputFrames;
    TailPlan plan;
    juce::int64 position = 0; // output frames offered so far
    juce::int64 end = -1;     // known once the tail is over
    juce::int64 quietRun = 0;
    bool cappedAt = false;
};
