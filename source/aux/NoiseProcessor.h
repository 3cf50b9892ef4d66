#pragma once

#include "aux/AuxProcessorShell.h"
#include "dsp/aux/NoiseCore.h"

// Adds an input-following noise texture to a stereo signal. The main
// processor runs it on the wet path as the noise layer's processor form.
class NoiseProcessor : public AuxProcessorShell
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

    void seedNoise (uint32_t left, uint32_t right) { core.seedNoise (left, right); }

    const juce::String getName() const override { return "Noise"; }
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void reset() override;
    void processBlockRaw (double* left, double* right, int numSamples) override;

private:
    NoiseCore core;
    double preparedSampleRate = 44100.0; // kept for completeness; the texture ignores the rate
};
