#pragma once

#include "dsp/engines/FdnConstantSets.h"
#include "dsp/engines/FdnEngine.h"

#include <array>

// The "Aurora" reverb: a bright, moderately long modulated eight-line network. Lengths scale with the
// sample rate so the room sounds the same at every rate. The output is fully wet.
class AuroraProcessor : public fdn::Engine<AuroraProcessor, auroraConstants, auroraOutputs>
{
public:
    AuroraProcessor();

    // In place on a stereo pair; the input is summed to mono.
    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples) noexcept;
};
