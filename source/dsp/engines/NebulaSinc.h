#pragma once

#include "dsp/common/Lanes.h"

#include <array>
#include <vector>

// The 71-tap sinc lowpass between the grid's input layer and its feedback layer,
// one instance for both channels. The cutoff is omega (radians per internal step,
// at least 0.5); the output is scaled by sqrt(omega) / 4. Each call stores the
// newest input and returns the filtered older history: the value just stored
// does not take part until the next call, so the filter adds one step of delay.
class NebulaSinc
{
public:
    static constexpr int numTaps = 71;
    static constexpr int historySize = 32768;

    NebulaSinc();

    // Recomputes the taps and the gain when omega differs from the last call.
    void setOmega (double omega);

    void clear();

    void filter (double inLeft, double inRight, double& outLeft, double& outRight) noexcept;

private:
    // The history runs backwards: the value stored k calls ago sits k places
    // after the newest one. Both channels are stored as [left, right] pairs,
    // and the first numTaps positions are mirrored past the end of the ring so
    // that every window of taps is contiguous.
    std::vector<lanes::Pair> history;
    // The taps are even about the centre tap: taps[k] is the tap k places
    // from it (taps[0], the centre, is 1), in both lanes, so that it
    // multiplies a [left, right] pair as it stands.
    std::array<lanes::Pair, numTaps / 2 + 1> taps{};
    double gain = 0.0;
    double currentOmega = -1.0;
    int position = 0;
};
