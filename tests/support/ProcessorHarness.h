#pragma once

#include "plugin/PluginProcessor.h"
#include "support/TestSignals.h"

#include <memory>
#include <vector>

// A processor prepared like a host would, with helpers to set parameters by
// identifier and to run audio through it.
class ProcessorHarness
{
public:
    explicit ProcessorHarness (double sampleRate = 48000.0, int blockSize = 512, bool sidechain = false);

    VelmoraAudioProcessor& processor() { return *instance; }

    // Sets a parameter to a plain (denormalised) value, as host automation would.
    void set (const char* id, float plainValue);
    float get (const char* id) const;

    // Runs `input` (two channels) through the processor in blocks of `blockSize`
    // and returns the two output channels.
    template <typename Sample>
    std::vector<std::vector<Sample>> run (const std::vector<std::vector<Sample>>& input, int blockSize);

    double sampleRate;
    int blockSize;

private:
    std::unique_ptr<VelmoraAudioProcessor> instance;
};
