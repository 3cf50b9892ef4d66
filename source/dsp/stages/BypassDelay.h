#pragma once

#include "dsp/common/ChainLatency.h"

#include <algorithm>
#include <array>
#include <cstddef>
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
        // In runs up to the end of the ring, one channel at a time: recording
        // alone is then a plain converting copy the compiler vectorises.
        for (int done = 0; done < numSamples;)
        {
            const int run = std::min (numSamples - done, delaySamples - writeIndex);
            const auto start = static_cast<size_t> (writeIndex);
            const auto count = static_cast<size_t> (run);
            if (replaceWithDelayed)
            {
                swapWithRing (left + done, ring[0].data() + start, run);
                swapWithRing (right + done, ring[1].data() + start, run);
            }
            else
            {
                std::copy_n (left + done, count, ring[0].begin() + static_cast<std::ptrdiff_t> (start));
                std::copy_n (right + done, count, ring[1].begin() + static_cast<std::ptrdiff_t> (start));
            }
            writeIndex = writeIndex + run == delaySamples ? 0 : writeIndex + run;
            done += run;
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
    // The input goes into the ring, what the ring held comes out.
    template <typename Sample>
    static void swapWithRing (Sample* samples, double* slots, int count) noexcept
    {
        for (int i = 0; i < count; ++i)
        {
            const auto input = static_cast<double> (samples[i]);
            samples[i] = static_cast<Sample> (slots[i]);
            slots[i] = input;
        }
    }

    std::array<std::array<double, delaySamples>, 2> ring{};
    int writeIndex = 0;
};
