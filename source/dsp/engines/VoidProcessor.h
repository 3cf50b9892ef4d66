#pragma once

#include "dsp/engines/FdnConstantSets.h"
#include "dsp/engines/FdnEngine.h"

#include <array>
#include <cstdint>
#include <vector>

// The "Void" reverb: the Aurora network scaled up to longer lines, higher feedback, a darker lowpass
// range, slower and deeper modulation and stronger diffusion. The network hears the input one sample
// late. The output is fully wet.
class VoidProcessor : public fdn::Engine<VoidProcessor, voidConstants, voidOutputs>
{
public:
    VoidProcessor();

    // In place on a stereo pair; the input is summed to mono.
    template <typename Sample>
    void processImpl (Sample* left, Sample* right, int numSamples) noexcept;

    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples) noexcept
    {
        processImpl (left, right, numSamples);
    }

private:
    friend Engine;
    // Silences the input delay; the network's prepare does the rest.
    void clearInputs() noexcept;

    // Stereo input delay in front of the network: the network hears the previous sample.
    static constexpr int kInputDelaySize = 16384;
    static constexpr int kInputDelayLen = 1;

    std::vector<double> inputDelayL;
    std::vector<double> inputDelayR;
    int inputDelayIndex = 0;
};
