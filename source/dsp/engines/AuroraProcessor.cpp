#include "dsp/engines/AuroraProcessor.h"

void AuroraProcessor::prepare (double sampleRate) noexcept
{
    network.prepare (sampleRate);
}

template <typename Sample>
void AuroraProcessor::process (Sample* left, Sample* right, int numSamples) noexcept
{
    network.beginBlock (static_cast<double> (params.decay), static_cast<double> (params.darkness),
                        static_cast<double> (params.size), static_cast<double> (params.depthAmount));
    network.process (left, right, numSamples,
                     [left, right] (int i)
                     { return (static_cast<double> (left[i]) + static_cast<double> (right[i])) * 0.5; });
}

template void AuroraProcessor::process<float> (float*, float*, int) noexcept;
template void AuroraProcessor::process<double> (double*, double*, int) noexcept;
