#pragma once

#include "dsp/common/ChangeCache.h"

#include <array>

namespace tussock
{
// One block's settings of the pulse engine.
struct Params
{
    float driveDb = 0;    // input drive; -100 dB or less mutes the input
    float rateHz = 1;     // oscillator rate
    float depth = 0.5f;   // how far the modulation moves the gain or the cutoff
    float shape = 0.5f;   // triangle peak position / square duty cycle, kept to 0.01..0.99
    float offset = 0;     // added to the wave before rectification
    float bias = 0;       // -1..1, resting point of the modulation
    int wave = 0;         // 0 triangle, 1 square, 2 saw up, 3 saw down, other: silent wave
    int mode = 0;         // 0 gain modulation (VCA), other: swept low-pass (VCF)
    float spread = 0;     // right oscillator runs spread x half a cycle ahead
    float outputGain = 1; // linear
};
} // namespace tussock

// Oscillator cycles per whole note for the pulse sync rates 1/1 .. 1/32.
extern const std::array<float, 6> divisions;

// Rhythmic gain or filter modulation with soft clipping. Works in single
// precision throughout; the oscillator phase alone is kept in double so that
// slow rates do not drift.
class TussockEngine
{
public:
    // Stores the rate and starts from phase 0 with smoothers and filters at rest.
    void prepare (double sampleRate) noexcept;

    // In place; right may be nullptr, then only the left path runs.
    void process (float* left, float* right, int numSamples, const tussock::Params& params) noexcept;

    double getPhase() const noexcept { return phase; }

private:
    struct ChannelState
    {
        float mod = 0.0f;    // smoothed, rectified modulation, 0..1
        float filter = 0.0f; // one-pole low-pass state of the VCF mode
    };

    // What the drive and the sample rate map to.
    struct Gains
    {
        float drive = 1.0f;     // linear input gain
        float smoothing = 0.0f; // one-pole coefficient of the modulation smoother
    };

    double sampleRate = 44100.0;
    double phase = 0.0; // cycles, 0 <= phase < 1
    ChannelState leftState, rightState;
    ChangeCache<double, 2, Gains> gains;
};
