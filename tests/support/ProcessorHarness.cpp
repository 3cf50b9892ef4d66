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
    std::vector<std::vector<Sample>> output (2, std::vector<Sample> (input[0].size()));
    juce::AudioBuffer<Sample> buffer (std::max (channels, 2), block);
    juce::MidiBuffer midi;
    for (int start = 0; start < length; start += block)
    {
        const auto n = std::min (block, length - start);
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

template std::vector<std::vector<float>> ProcessorHarness::run (const std::vector<std::vector<float>>&, int);
template std::vector<std::vector<double>> ProcessorHarness::run (const std::vector<std::vector<double>>&,
                                                                 int);

std::vector<std::vector<double>> impulse (int length, double amplitude, int at)
{
    std::vector<std::vector<double>> signal (2, std::vector<double> (static_cast<size_t> (length), 0.0));
    signal[0][static_cast<size_t> (at)] = amplitude;
    signal[1][static_cast<size_t> (at)] = amplitude;
    return signal;
}

std::vector<std::vector<double>> whiteNoise (int length, double amplitude, unsigned seed)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<double> distribution (-amplitude, amplitude);
    std::vector<std::vector<double>> signal (2, std::vector<double> (static_cast<size_t> (length)));
    for (auto& channel : signal)
        for (auto& sample : channel)
            sample = distribution (generator);
    return signal;
}
