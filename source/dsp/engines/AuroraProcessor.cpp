/*
 * Maps the block's parameters, then runs the Aurora network in place on a stereo pair.
 */
#include "dsp/engines/AuroraProcessor.h"

AuroraProcessor::AuroraProcessor()
    : Engine ({0.5f, 0.4f, 0.7f, 0.25f})
{
}

template <typename Sample>
void AuroraProcessor::process (Sample* left, Sample* right, int numSamples) noexcept
{
    beginBlock();
    // Called before sample i is overwritten, so the in-place read still sees the input; 0.4 and
    // 0.2 give 0.3.
    network.process (left, right, numSamples,
                     [left, right] (int i)
                     { return (static_cast<double> (left[i]) + static_cast<double> (right[i])) * 0.5; });
}

template void AuroraProcessor::process<float> (float*, float*, int) noexcept;
template void AuroraProcessor::process<double> (double*, double*, int) noexcept;
