#pragma once

#include "dsp/common/ChainLatency.h"

#include <array>
#include <vector>

// Keeps the last 255 input samples of the two main channels so that the
// bypassed output carries the same 255-sample latency as the processed path:
// toggling bypass never jumps in time in a host that compensates latency.
// It is written on every block, bypassed or not, so it never plays stale audio.
class BypassDelay
{
public:
    static constexpr int delaySamples = chainLatencySamples;

    void clear() noexcept
    {
        for (auto& channel : ring)
            channel.fill (0.0);
        writeIndex = 0;
    }

    // Records the block's input; when `replaceWithDelayed` is set the channels
    // are overwritten with the input of 255 samples ago.
    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples, bool replaceWithDelayed) noexcept
    {
        Sample* channels[2] = {left, right};
        for (int i = 0; i < numSamples; ++i)
        {
            for (size_t c = 0; c < 2; ++c)
            {
                const auto input = static_cast<double> (channels[c][i]);
                if (replaceWithDelayed)
                    channels[c][i] = static_cast<Sample> (ring[c][static_cast<size_t> (writeIndex)]);
                ring[c][static_cast<size_t> (writeIndex)] = input;
            }
            writeIndex = writeIndex + 1 == delaySamples ? 0 : writeIndex + 1;
        }
    }

    // The last 255 input samples of each channel, oldest first.
    void copyHistory (double* oldestFirstLeft, double* oldestFirstRight) const noexcept
    {
        for (int k = 0; k < delaySamples; ++k)
        {
            const auto slot = static_cast<size_t> ((writeIndex + k) % delaySamples);
            oldestFirstLeft[k] = ring[0][slot];
            oldestFirstRight[k] = ring[1][slot];
        }
    }

private:
    std::array<std::array<double, delaySamples>, 2> ring{};
    int writeIndex = 0;
};
