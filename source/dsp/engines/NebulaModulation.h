#pragma once

#include <vector>

// The slow stereo vibrato after the grid: a delay of 8 ms swept by a 0.35 Hz
// sine, up to 4 ms either way, the right channel a quarter period ahead of the
// left. It replaces the block with the delayed signal; at a detune of 0 it is
// bypassed entirely and adds no delay.
class NebulaModulation
{
public:
    struct Params
    {
        float detune = 0.0f; // "Modulation", 0..1: the sweep's depth
    };

    // Sizes both rings for the longest delay at this rate (allocation happens
    // here only) and clears them.
    void prepare (double sampleRate);
    void prepare (double newSampleRate, int /*maxBlock*/) { prepare (newSampleRate); }

    // Rings silent, write index and sweep phase back to 0.
    void clear();
    void reset() { clear(); }

    void setParams (const Params& newParams) noexcept { params = newParams; }

    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples, float detune);

    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples)
    {
        process (left, right, numSamples, params.detune);
    }

private:
    std::vector<double> ringLeft, ringRight;
    int mask = 0;
    int writeIndex = 0;
    double phase = 0.0;
    double sampleRate = 44100.0;
    Params params;
};
