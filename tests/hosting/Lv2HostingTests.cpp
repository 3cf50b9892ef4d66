#include "HostedPlugin.h"
#include "TestSignals.h"
#include "dsp/common/ChainLatency.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
// Parameter settings (display name to normalised value) for the render
// comparison, chosen to run every engine and the stages around it. Only
// linear ranges: the LV2 host spreads skewed ones linearly, so the same
// normalised value would mean another frequency there.
using Settings = std::map<juce::String, float>;

const Settings renderCases[] = {
    {},
    {{"Reverb Mode", 1.0f / 3.0f}, {"Pre-delay", 0.01f}, {"Crush", 0.4f}, {"Modulation", 0.6f}},
    {{"Reverb Mode", 2.0f / 3.0f}, {"Pulse", 0.7f}, {"Pulse Mode", 1.0f}, {"Duck", 0.5f}},
    {{"Reverb Mode", 1.0f}, {"Dry/Wet", 0.4f}, {"Output Gain", 0.6f}, {"Crush", 0.2f}},
};

void apply (juce::AudioPluginInstance& plugin, const Settings& settings)
{
    for (const auto& [name, value] : settings)
        setHostedParameter (plugin, name, value);
}

// This host leaves the optional sidechain ports unconnected while the bus is
// off (the framework's wrapper alone would read through those null pointers;
// the plug-in's entry point reads them as no sidechain). Hosts commonly
// connect every port; do so here by switching the sidechain on.
void connectSidechain (juce::AudioPluginInstance& plugin)
{
    auto layout = plugin.getBusesLayout();
    if (layout.inputBuses.size() > 1)
        layout.inputBuses.getReference (1) = juce::AudioChannelSet::stereo();
    plugin.setBusesLayout (layout);
}

// A noise burst followed by the start of its tail, in blocks of 512.
juce::AudioBuffer<float> render (juce::AudioPluginInstance& plugin, const Settings& settings)
{
    constexpr int block = 512, blocks = 12;
    plugin.prepareToPlay (48000.0, block);
    // Settings arrive after prepare in both formats, so that the one smoothed
    // parameter ramps from the same start.
    apply (plugin, settings);
    juce::AudioBuffer<float> output (2, block * blocks);
    juce::MidiBuffer midi;
    for (int b = 0; b < blocks; ++b)
    {
        juce::AudioBuffer<float> buffer (plugin.getTotalNumInputChannels(), block);
        buffer.clear();
        if (b < 2)
        {
            juce::AudioBuffer<float> burst (2, block);
            testsignals::fillNoise (burst, static_cast<uint32_t> (b + 1), 0.5f);
            for (int c = 0; c < 2; ++c)
                buffer.copyFrom (c, 0, burst, c, 0, block);
        }
        plugin.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            output.copyFrom (c, b * block, buffer, c, 0, block);
    }
    plugin.releaseResources();
    return output;
}
} // namespace

TEST (Lv2Hosting, TheHostSeesNameVendorVersionAndCategory)
{
    const auto description = HostedLv2Plugin::describe();
    ASSERT_NE (description, nullptr) << HostedLv2Plugin::bundlePath();
    // This host reads no version from an LV2 bundle (the bundle's release
    // is checked through lilv); the category is the class's label.
    EXPECT_EQ (description->name, "Halvenor");
    EXPECT_EQ (description->manufacturerName, "trnw");
    EXPECT_EQ (description->category, "Reverb Plugin");
    EXPECT_EQ (description->fileOrIdentifier, HostedLv2Plugin::uri());
    EXPECT_EQ (description->pluginFormatName, "LV2");
    EXPECT_FALSE (description->isInstrument);
}

// The same parameters as the VST3, with the same defaults and the same items.
// LV2 knows no skewed ranges, so the host spreads "High Cut", "Low Cut" and
// "Pulse Speed" linearly: their normalised defaults differ by design (the
// plain defaults are checked in the bundle through lilv).
TEST (Lv2Hosting, ParametersAndLatencyMatchTheVst3)
{
    auto lv2 = HostedLv2Plugin::load();
    auto vst3 = HostedPlugin::load();
    ASSERT_NE (lv2, nullptr);
    ASSERT_NE (vst3, nullptr);

    const juce::StringArray skewed{"High Cut", "Low Cut", "Pulse Speed"};
    const auto& expected = vst3->getParameters();
    ASSERT_EQ (expected.size(), 35);
    for (auto* parameter : expected)
    {
        const auto name = parameter->getName (100);
        auto* match = findHostedParameter (*lv2, name);
        ASSERT_NE (match, nullptr) << name;
        if (!skewed.contains (name))
        {
            EXPECT_NEAR (match->getDefaultValue(), parameter->getDefaultValue(), 1.0e-6) << name;
        }
        EXPECT_EQ (match->isDiscrete(), parameter->isDiscrete()) << name;
        if (parameter->isDiscrete())
        {
            EXPECT_EQ (match->getNumSteps(), parameter->getNumSteps()) << name;
            for (int step = 0; step < parameter->getNumSteps(); ++step)
            {
                const auto value =
                    static_cast<float> (step) / static_cast<float> (parameter->getNumSteps() - 1);
                EXPECT_EQ (match->getText (value, 100), parameter->getText (value, 100)) << name;
            }
        }
    }
    ASSERT_NE (lv2->getBypassParameter(), nullptr);

    connectSidechain (*lv2);
    lv2->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (lv2->getTotalNumInputChannels(), 512);
    buffer.clear();
    juce::MidiBuffer midi;
    lv2->processBlock (buffer, midi);
    // This host takes the latency from the bundle's latency port. LV2 has no
    // way to state a tail length.
    EXPECT_EQ (lv2->getLatencySamples(), chainLatencySamples);
}

// The same input with the same settings gives the same audio in both formats.
// Each instance seeds its 32-bit output noise from rand(), so the two differ
// by that noise alone: far below -120 dB of the signal here.
TEST (Lv2Hosting, RendersTheSameAudioAsTheVst3)
{
    for (size_t n = 0; n < std::size (renderCases); ++n)
    {
        auto lv2 = HostedLv2Plugin::load();
        auto vst3 = HostedPlugin::load();
        ASSERT_NE (lv2, nullptr);
        ASSERT_NE (vst3, nullptr);
        connectSidechain (*lv2);
        const auto fromLv2 = render (*lv2, renderCases[n]);
        const auto fromVst3 = render (*vst3, renderCases[n]);

        double peak = 0.0, difference = 0.0;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < fromVst3.getNumSamples(); ++i)
            {
                peak = std::max (peak, std::abs (static_cast<double> (fromVst3.getSample (c, i))));
                difference = std::max (
                    difference,
                    std::abs (static_cast<double> (fromLv2.getSample (c, i) - fromVst3.getSample (c, i))));
            }
        EXPECT_GT (peak, 0.0) << "case " << n;
        // -120 dB below the full-scale input.
        EXPECT_LE (difference, 1.0e-6) << "case " << n;
    }
}
