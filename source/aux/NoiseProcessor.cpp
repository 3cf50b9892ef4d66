#include "aux/NoiseProcessor.h"

NoiseProcessor::NoiseProcessor()
    : AuxProcessorShell ("NoiseState", {{{"HighCut", "High Cut", 0.5f},
                                         {"LowCut", "Low Cut", 0.5f},
                                         {"LShape", "L Shape", 0.5f},
                                         {"Decay", "Decay", 1.0f},
                                         {"Distnc", "Distance", 0.0f},
                                         {"NoiseDryWet", "Noise Wet", 1.0f}}})
{
}

void NoiseProcessor::prepareToPlay (double sampleRate, int)
{
    preparedSampleRate = sampleRate;
    reset();
}

void NoiseProcessor::reset()
{
    core.reset();
}

void NoiseProcessor::processBlockRaw (double* left, double* right, int numSamples)
{
    NoiseCoreParams params;
    params.highCut = static_cast<double> (raw (HighCut));
    params.lowCut = static_cast<double> (raw (LowCut));
    params.lShape = static_cast<double> (raw (LShape));
    params.decay = static_cast<double> (raw (Decay));
    params.distance = static_cast<double> (raw (Distnc));
    params.dryWet = static_cast<double> (raw (NoiseDryWet));
    core.processBlockRaw (left, right, numSamples, params);
}
