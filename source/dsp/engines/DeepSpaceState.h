#pragma once

#include "dsp/common/ChangeCache.h"
#include "dsp/engines/DeepSpaceBlockValues.h"

#include <array>
#include <cstdint>
#include <vector>

// The "Deep Space" reverb: a short randomly-detuned input delay and a one-pole lowpass feed a
// stereo network of three cascaded four-line stages per channel, whose last stage feeds the first
// stage of the opposite channel. The network runs at about 44.1 kHz whatever the host rate: the
// input is integrated between network steps and the output is rebuilt between them by a
// quadratic Bezier blend of the last three network outputs, then lowpassed again.
// The output is 100 % wet and overwrites the block.
class DeepSpaceState
{
public:
    using Params = DeepSpaceParams;

    // Fixed capacities for the longest lines; all state zero, step phase 1, noise states 1 until seeded.
    DeepSpaceState();

    // Noise states must be non-zero (the xorshift generator would stop at 0).
    void seedNoise (uint32_t left, uint32_t right);

    // Stores the rate and clears the engine; the first sample then runs a network step at once.
    void prepare (double sampleRate);
    // The lines hold fixed capacities: the block size changes nothing.
    void prepare (double newSampleRate, int /*maxBlock*/) { prepare (newSampleRate); }

    // Discards the tail, keeps the rate and the noise states; the first network step comes on the
    // second sample.
    void reset();

    // In place on one block; parameters take effect at block boundaries.
    template <typename Sample>
    void processDeepSpace (Sample* left, Sample* right, int numSamples, const DeepSpaceParams& params);

    void setParams (const Params& newParams) noexcept { currentParams = newParams; }

    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples)
    {
        processDeepSpace (left, right, numSamples, currentParams);
    }

private:
    struct Channel
    {
        std::vector<double> modulation; // input vibrato delay, 257 positions in use
        std::vector<double> lines;      // the twelve lines back to back
        std::array<double, 4> feedback{};
        double inLP = 0.0, outLP = 0.0;
        double sum = 0.0, prevSum = 0.0;     // input integrated since the last step, and the one before
        double h0 = 0.0, h1 = 0.0, h2 = 0.0; // network outputs, newest first
    };

    // Vibrato tap offsets and fractions (positions into the 257-value delay) for one phase.
    struct VibratoTaps
    {
        double phase = 0.0;
        int offL = 0, offR = 0;
        double fracL = 0.0, fracR = 0.0;
    };
    static VibratoTaps tapsAt (double phase) noexcept;

    void clear (double initialStepPhase);
    // Inline, and defined in the engine's source file, the only one that calls it.
    inline void runNetworkStep (double feedbackGain);

    Channel channelL, channelR;
    std::array<int, kDeepSpaceLineCount> counters{}; // next write position, shared by both channels
    std::array<int, kDeepSpaceLineCount> lengths{};
    int counterM = 0;
    double stepPhase = 1.0;
    double vibPhase = 0.0; // radians
    double vibSpeed = 0.0;
    VibratoTaps taps = tapsAt (0.0);
    uint32_t noiseL = 1, noiseR = 1;
    double sampleRate = 44100.0;
    ChangeCache<double, 5, DeepSpaceBlockValues> blockValues;
    Params currentParams{}; // what process runs with
};

extern template void DeepSpaceState::processDeepSpace<float> (float*, float*, int, const DeepSpaceParams&);
extern template void DeepSpaceState::processDeepSpace<double> (double*, double*, int, const DeepSpaceParams&);
