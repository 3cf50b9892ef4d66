#pragma once

#include <vector>

// The slow stereo vibrato after the grid: a delay of 8 ms swept by a 0.35 Hz
// sine, up to 4 ms either way, the right channel a quarter period ahead of the
// left. It replaces the block with the delayed signal; at a detune of 0 it is
// bypassed entirely and adds no delay.
class NebulaModulation
{
public:
    // Sizes both rings for the longest delay at this rate (allocation happens
    // here only) and clears them.
    void prepare (double sampleRate);

    void clear();

    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples, float detune);

private:
    std::vector<double> ringLeft, ringRight;
    int mask = 0;
    int writeIndex = 0;
    double phase = 0.0;
    double sampleRate = 44100.0;
};
