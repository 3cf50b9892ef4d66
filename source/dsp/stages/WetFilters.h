#pragma once

#include "dsp/common/ChangeCache.h"

// First-order low-pass at the high-cut corner followed by a first-order
// high-pass at the low-cut corner (the input minus a second one-pole
// low-pass). Both always run, so even at 20 kHz / 20 Hz the top is gently
// rolled off and DC is removed.
class WetFilters
{
public:
    struct Params
    {
        double highCutHz = 20000.0;
        double lowCutHz = 20.0;
    };

    void prepare (double newSampleRate, int /*maxBlock*/) noexcept
    {
        preparedRate = newSampleRate;
        reset();
    }

    void reset() noexcept;

    void setParams (const Params& newParams) noexcept { blockParams = newParams; }

    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples) noexcept
    {
        process (left, right, numSamples, blockParams.highCutHz, blockParams.lowCutHz, preparedRate);
    }

    // Corners in hertz; in place on channels 0 and 1.
    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples, double highCutHz, double lowCutHz,
                  double sampleRate) noexcept;

private:
    struct Channel
    {
        double lowPass = 0.0;  // high-cut state
        double lowPass2 = 0.0; // low-cut state: what the high-pass takes away
    };

    template <typename Sample>
    static void processChannels (Channel& leftState, Channel& rightState, Sample* left, Sample* right,
                                 int numSamples, double alpha, double beta) noexcept;

    // One-pole coefficients of the two corners.
    struct Coefficients
    {
        double alpha = 0.0; // high cut
        double beta = 0.0;  // low cut
    };

    Channel leftState, rightState;
    ChangeCache<double, 3, Coefficients> coefficients;
    Params blockParams;
    double preparedRate = 44100.0;
};
