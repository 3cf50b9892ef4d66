#pragma once

#include "plugin/PluginProcessor.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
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
inline ProcessorHarness makeHarness (int mode, bool sidechain)
{
    std::srand (1234);
    ProcessorHarness harness (sampleRate, blockSize, sidechain);
    for (const auto& [id, value] : {std::pair{"reverbmode", static_cast<float> (mode)},
                                    {"duck", 0.8f},
                                    {"duck_sidechain", sidechain ? 1.0f : 0.0f},
                                    {"drywet", 0.6f},
                                    {"noise", 0.4f},
                                    {"wobble", 0.5f},
                                    {"crush", 0.3f}})
        harness.set (id, value);
    return harness;
}

// Calls `check (mode, sidechain, Sample{})` for every reverb mode, without
// and with a sidechain, for float and for double, each under a trace naming
// the case.
template <typename Check>
void forEveryModeAndSidechain (Check&& check)
{
    for (int mode = 0; mode < 4; ++mode)
        for (const bool sidechain : {false, true})
        {
            SCOPED_TRACE (testing::Message() << "mode " << mode << ", sidechain " << sidechain);
            check (mode, sidechain, 0.0f);
            check (mode, sidechain, 0.0);
        }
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

// Runs `input` through one instance and `equivalent` through a twin built the
// same way (makeHarness) and expects the first to answer exactly as the
// second: finite, equal sample for sample, and without its last-line guard
// having fired.
template <typename Sample>
void expectActsExactlyLike (int mode, bool sidechain, const Signal& input, const Signal& equivalent)
{
    auto twin = makeHarness (mode, sidechain);
    auto subject = makeHarness (mode, sidechain);
    const auto expected = run<Sample> (twin.processor(), equivalent);
    const auto actual = run<Sample> (subject.processor(), input);
    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 0; i < actual[c].size(); ++i)
        {
            ASSERT_TRUE (std::isfinite (actual[c][i])) << "channel " << c << " sample " << i;
            ASSERT_EQ (actual[c][i], expected[c][i]) << "channel " << c << " sample " << i;
        }
    EXPECT_EQ (subject.processor().getNumGuardResets(), 0u);
}
} // namespace robustness
