/*
 * Wraps one processor prepared as a host would. The steps run in order: an optional stereo
 * sidechain bus is added, then the rate and block size are set, then prepareToPlay runs, so
 * preparation sees the final layout. set and get work on parameters in plain units through the
 * parameter tree. run feeds two-channel input through processBlock block by block.
 */
#include "support/ProcessorHarness.h"

#include <random>

ProcessorHarness::ProcessorHarness (double rate, int block, bool sidechain)
    : sampleRate (rate)
    , blockSize (block)
    , instance (std::make_unique<VelmoraAudioProcessor>())
{
    if (sidechain)
    {
        auto layout = instance->getBusesLayout();
        // Input bus 1 is made stereo here, before prepareToPlay, so the processor prepares with
        // the sidechain in place.
        layout.inputBuses.getReference (1) = juce::AudioChannelSet::stereo();
        instance->setBusesLayout (layout);
    }
    instance->setRateAndBufferSizeDetails (rate, block);
    instance->prepareToPlay (rate, block);
}

void ProcessorHarness::set (const char* id, float plainValue)
{
    auto* parameter = instance->parameters.getParameter (id);
    jassert (parameter != nullptr);
    // The plain value is normalised through the parameter's own range and sent with host
    // notification, as automation would be.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

float ProcessorHarness::get (const char* id) const
{
    return instance->parameters.getRawParameterValue (id)->load();
}

template <typename Sample>
std::vector<std::vector<Sample>> ProcessorHarness::run (const std::vector<std::vector<Sample>>& input,
                                                        int block)
{
    const auto length = static_cast<int> (input[0].size());
    const auto channels = instance->getTotalNumInputChannels();
    // The output always has two channels. The input must hold at least two channels, all as long
    // as the first.
    std::vector<std::vector<Sample>> output (2, std::vector<Sample> (input[0].size()));
    // The buffer has at least two channels. Any beyond the first two, such as the sidechain's, are
    // cleared each block and so stay silent.
    juce::AudioBuffer<Sample> buffer (std::max (channels, 2), block);
    juce::MidiBuffer midi;
    for (int start = 0; start < length; start += block)
    {
        // The last block is shorter: 1000 samples in blocks of 512 run as 512 and then 488.
        const auto n = std::min (block, length - start);
        // Resizing with reallocation avoided keeps the existing storage as blocks shrink.
        buffer.setSize (buffer.getNumChannels(), n, false, false, true);
        buffer.clear();
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, input[static_cast<size_t> (c)].data() + start, n);
        instance->processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            std::copy_n (buffer.getReadPointer (c), n, output[static_cast<size_t> (c)].begin() + start);
    }
    return output;
}

// The template is defined in this file, so float and double are instantiated here for callers
// elsewhere.
template std::vector<std::vector<float>> ProcessorHarness::run (const std::vector<std::vector<float>>&, int);
template std::vector<std::vector<double>> ProcessorHarness::run (const std::vector<std::vector<double>>&,
                                                                 int);
