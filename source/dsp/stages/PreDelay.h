#pragma once

#include "dsp/common/ChangeCache.h"

#include <array>
#include <vector>

// Length of each pre-delay sync note value in beats (quarter notes), in the
// order of the sync-rate choice: for each of 2/1, 1/1, 1/2, 1/4, 1/8, 1/16 and
// 1/32 the dotted value (1.5 times), the straight one, then the triplet (2/3).
extern const std::array<double, 21> kBeatsPerDiv;

struct PreDelayParams
{
    float derez;    // free time, 0..1 of the 2 s range
    bool sync;      // time follows the host tempo
    float syncRate; // raw choice value, an index into kBeatsPerDiv
    double bpm;     // host tempo, already sanitised
};

// Stereo pre-delay of the wet path, up to 8 seconds. The lines are written on
// every block, also while the delay is 0, so raising the time plays the
// recent past at once instead of silence.
class PreDelay
{
public:
    using Params = PreDelayParams;

    static constexpr int minLineLength = 16;
    static constexpr int maxLineLength = 1600000;

    // Sizes both lines to ceil(8 s x rate), clamped, and silences them. The
    // only place this stage allocates.
    void prepare (double sampleRate);
    void prepare (double newSampleRate, int /*maxBlock*/) { prepare (newSampleRate); }

    // Silences both lines, keeping their length.
    void reset() noexcept;

    // Works out the block's delay; the sum behind it is made again only when a setting moved.
    void setParams (const Params& params) noexcept;

    int getLineLength() const noexcept { return lineLength; }

    // Delay in whole samples for one block: round(t x rate), capped at
    // lineLength - 1.
    static int delayInSamples (const PreDelayParams& params, double sampleRate, int lineLength) noexcept;

    // Delays channels 0 and 1 in place by delaySamples (capped at the line).
    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples, int delaySamples) noexcept;

    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples) noexcept
    {
        process (left, right, numSamples, blockDelay);
    }

private:
    std::vector<double> lineLeft, lineRight;
    int writeIndex = 0;
    int lineLength = maxLineLength;
    double sampleRate = 44100.0;
    int blockDelay = 0; // samples, for the blocks process runs on its own
    ChangeCache<double, 6, int> delays;
};
