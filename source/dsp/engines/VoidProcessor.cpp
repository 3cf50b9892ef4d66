/*
 * Feeds the Void network a mono input one sample late. The constructor passes the base engine four
 * values and sizes two double rings. Each block calls beginBlock, then lets the network pull one
 * input sample at a time through a callback.
 */
#include "dsp/engines/VoidProcessor.h"

#include <algorithm>

VoidProcessor::VoidProcessor()
    : Engine ({0.7f, 0.6f, 0.9f, 0.35f})
    , inputDelayL (static_cast<size_t> (kInputDelaySize), 0.0)
    , inputDelayR (static_cast<size_t> (kInputDelaySize), 0.0)
{
}

void VoidProcessor::clearInputs() noexcept
{
    std::fill (inputDelayL.begin(), inputDelayL.end(), 0.0);
    std::fill (inputDelayR.begin(), inputDelayR.end(), 0.0);
    inputDelayIndex = 0;
}

template <typename Sample>
void VoidProcessor::processImpl (Sample* left, Sample* right, int numSamples) noexcept
{
    beginBlock();
    network.process (left, right, numSamples,
                     [this, left, right] (int i)
                     {
                         // The mask wrap needs kInputDelaySize to be a power of two, as 16384 is.
                         constexpr int mask = kInputDelaySize - 1;
                         // The read comes before the write. With a delay of 1 at index 0, the read
                         // slot is (0 - 1) & 16383 = 16383: the sample written on the previous
                         // call, or zero after clearInputs.
                         const auto read = static_cast<size_t> ((inputDelayIndex - kInputDelayLen) & mask);
                         const double delayedL = inputDelayL[read];
                         const double delayedR = inputDelayR[read];
                         const auto write = static_cast<size_t> (inputDelayIndex);
                         inputDelayL[write] = static_cast<double> (left[i]);
                         inputDelayR[write] = static_cast<double> (right[i]);
                         inputDelayIndex = (inputDelayIndex + 1) & mask;
                         // Equal left and right inputs of 1.0 give 1.0, and opposite ones cancel.
                         return (delayedL + delayedR) * 0.5;
                     });
}

template void VoidProcessor::processImpl<float> (float*, float*, int) noexcept;
template void VoidProcessor::processImpl<double> (double*, double*, int) noexcept;
