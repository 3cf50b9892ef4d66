#pragma once

#include "aux/AuxProcessorShell.h"
#include "dsp/aux/NoiseCore.h"

// Adds an input-following noise texture to a stereo signal. The main
// processor runs it on the wet path as the noise layer's processor form.
class NoiseProcessor : public AuxProcessorOn<NoiseCore, NoiseCoreParams>
{
public:
    // Parameter indices, in declaration order.
    enum Parameter
    {
        HighCut,
        LowCut,
        LShape,
        Decay,
        Distnc,
        NoiseDryWet
    };

    NoiseProcessor();

    // The noise texture does not depend on the sample rate: preparing only
    // clears its state.
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
};
