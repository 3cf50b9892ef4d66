#pragma once

#include "dsp/common/ChangeCache.h"

// Bit-depth and sample-rate reduction of the wet path, blended with the clean
// signal. One amount c drives all three: fewer bits, longer holds and more of
// the crushed signal as c rises.
class Crush
{
public:
    struct Params
    {
        float amount = 0.0f; // "Crush", 0..1
    };

    struct Settings
    {
        int bits;       // 2..24
        double levels;  // quantisation levels per unit, 2^(bits - 1)
        double step;    // 1 / levels
        int holdLength; // samples each held value lasts, >= 1
        double mix;     // share of the crushed signal
    };

    // Valid for c > 0; c above 1 gives the c = 1 setting.
    static Settings settingsFor (float amount) noexcept;

    // Nothing to size: the stage only holds one value per channel.
    void prepare (double /*sampleRate*/, int /*maxBlock*/) noexcept { reset(); }

    // Next sample computes a fresh held value.
    void reset() noexcept;

    void setParams (const Params& newParams) noexcept { blockParams = newParams; }

    // In place on channels 0 and 1; c <= 0 leaves the block and the state as they are.
    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples, float amount) noexcept;

    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples) noexcept
    {
        process (left, right, numSamples, blockParams.amount);
    }

private:
    int holdCounter = 0;
    double heldLeft = 0.0;
    double heldRight = 0.0;
    ChangeCache<float, 1, Settings> settings;
    Params blockParams;
};
