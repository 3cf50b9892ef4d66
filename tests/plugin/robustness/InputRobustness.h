#pragma once

#include "plugin/PluginProcessor.h"

#include <cstdlib>
#include <memory>
#include <random>
#include <utility>
#include <vector>

// Shared by the tests of unusual input: processors that can be compared
// sample for sample, test noise, and a runner that feeds every input channel.
namespace robustness
{
inline constexpr double sampleRate = 48000.0;
inline constexpr int blockSize = 256;

// Two instances built after the same seed draw the same noise seeds, so their
// outputs can be compared sample for sample.
inline std::unique_ptr<VelmoraAudioProcessor> makeProcessor (int mode, bool sidechain)
{
    std::srand (1234);
    auto processor = std::make_unique<VelmoraAudioProcessor>();
    if (sidechain)
    {
        auto layout = processor->getBusesLayout();
        layout.inputBuses.getReference (1) = juce::AudioChannelSet::stereo();
        processor->setBusesLayout (layout);
    }
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    for (const auto& [id, value] : {std::pair{"reverbmode", static_cast<float> (mode)},
                                    {"duck", 0.8f},
                                    {"duck_sidechain", sidechain ? 1.0f : 0.0f},
                                    {"drywet", 0.6f},
                                    {"noise", 0.4f},
                                    {"wobble", 0.5f},
                                    {"crush", 0.3f}})
    {
        auto* parameter = processor->parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
    return processor;
}

using Signal = std::vector<std::vector<double>>;

inline Signal noise (int channels, int length, unsigned seed)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<double> distribution (-0.5, 0.5);
    Signal signal (static_cast<size_t> (channels), std::vector<double> (static_cast<size_t> (length)));
    for (auto& channel : signal)
        for (auto& sample : channel)
            sample = distribution (generator);
    return signal;
}

// Runs every channel of `input` (main, then sidechain) through the processor
// and returns the two output channels.
template <typename Sample>
std::vector<std::vector<Sample>> run (VelmoraAudioProcessor& processor, const Signal& input)
{
    const auto channels = static_cast<int> (input.size());
    const auto length = static_cast<int> (input[0].size());
    std::vector<std::vector<Sample>> output (2, std::vector<Sample> (input[0].size()));
    juce::AudioBuffer<Sample> buffer (channels, blockSize);
    juce::MidiBuffer midi;
    for (int start = 0; start < length; start += blockSize)
    {
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (
                    c, i,
                    static_cast<Sample> (input[static_cast<size_t> (c)][static_cast<size_t> (start + i)]));
        processor.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            std::copy_n (buffer.getReadPointer (c), blockSize,
                         output[static_cast<size_t> (c)].begin() + start);
    }
    return output;
}
} // namespace robustness
