#include "aux/NoiseProcessor.h"
#include "dsp/common/NoiseSeed.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

// A fresh instance draws its noise seeds from rand() in a fixed order: Deep
// Space left and right, the texturizer's, the noise processor's, then Nebula's.
// The noise processor's output shows which seeds it got: it must process
// exactly like one seeded by hand with the fifth and sixth draw, left first.
TEST (NoiseSeeding, TheNoiseProcessorGetsTheFifthAndSixthDrawLeftFirst)
{
    constexpr unsigned seed = 4711;
    std::srand (seed);
    VelmoraAudioProcessor processor;

    std::srand (seed);
    std::array<uint32_t, 6> draws{};
    for (auto& draw : draws)
        draw = drawNoiseSeed();
    NoiseProcessor expected;
    expected.seedNoise (draws[4], draws[5]);

    auto& actual = processor.getNoiseProcessor();
    for (auto* noise : {&expected, &actual})
    {
        noise->setRaw (NoiseProcessor::NoiseDryWet, 1.0f);
        noise->prepareToPlay (48000.0, 512);
    }

    // Loud, different material on the two sides, so that swapped seeds show.
    juce::AudioBuffer<double> reference (2, 512), processed (2, 512);
    for (int i = 0; i < 512; ++i)
    {
        reference.setSample (0, i, 0.9 * std::sin (0.05 * i));
        reference.setSample (1, i, -0.7 * std::cos (0.031 * i));
    }
    processed.makeCopyOf (reference);
    juce::MidiBuffer midi;
    expected.processBlock (reference, midi);
    actual.processBlock (processed, midi);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (processed.getSample (channel, i), reference.getSample (channel, i))
                << "channel " << channel << ", sample " << i;
}
