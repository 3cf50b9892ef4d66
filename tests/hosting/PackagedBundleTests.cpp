#include "HostedPlugin.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

// A packaged copy of a bundle (named by HALVENOR_VST3_BUNDLE or
// HALVENOR_LV2_BUNDLE, see HostedPlugin.h) must render bit for bit what the
// bundle this build made renders: stripping and packing may change where the
// code lies, never what it computes. Without such a copy there is nothing to
// compare and the tests skip.

namespace
{
using Loader = std::function<std::unique_ptr<juce::AudioPluginInstance> (const juce::String&)>;
using Settings = std::map<juce::String, float>;

// One setting per reverb engine, each with stages around it at work.
const Settings renderCases[] = {
    {{"Noise", 0.3f}, {"Pre-delay", 0.02f}},
    {{"Reverb Mode", 1.0f / 3.0f}, {"Crush", 0.4f}, {"Modulation", 0.6f}},
    {{"Reverb Mode", 2.0f / 3.0f}, {"Pulse", 0.7f}, {"Pulse Mode", 1.0f}, {"Duck", 0.5f}},
    {{"Reverb Mode", 1.0f}, {"Dry/Wet", 0.4f}, {"Output Gain", 0.6f}},
};

// Every instance draws its noise seeds from the C library's rand() when it is
// created: the same start for both copies makes their noise the same too.
constexpr unsigned randomStart = 7;

// A noise burst and the start of its tail, in blocks of 512 at 48 kHz.
juce::AudioBuffer<float> render (const Loader& load, const juce::String& bundle, const Settings& settings)
{
    std::srand (randomStart);
    const auto plugin = load (bundle);
    if (plugin == nullptr)
        return {};
    constexpr int block = 512, blocks = 16;
    plugin->prepareToPlay (48000.0, block);
    for (const auto& [name, value] : settings)
    {
        auto* parameter = findHostedParameter (*plugin, name);
        if (parameter == nullptr)
            ADD_FAILURE() << "no parameter named " << name;
        else
            parameter->setValueNotifyingHost (value);
    }
    juce::AudioBuffer<float> output (2, block * blocks);
    juce::AudioBuffer<float> buffer (plugin->getTotalNumInputChannels(), block);
    juce::MidiBuffer midi;
    for (int b = 0; b < blocks; ++b)
    {
        buffer.clear();
        if (b < 3)
            testsignals::fillNoise (buffer, static_cast<uint32_t> (b + 1), 0.5f);
        plugin->processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            output.copyFrom (c, b * block, buffer, c, 0, block);
    }
    plugin->releaseResources();
    return output;
}

void expectIdenticalRenders (const Loader& load, const juce::String& packaged, const juce::String& built)
{
    // The first module loaded into a process brings in system libraries
    // whose start-up draws from rand() as well: load both copies once before
    // the renders, so that each render starts from the same state.
    ASSERT_NE (load (packaged), nullptr) << "no instance from " << packaged;
    ASSERT_NE (load (built), nullptr) << "no instance from " << built;
    for (size_t n = 0; n < std::size (renderCases); ++n)
    {
        const auto fromPackage = render (load, packaged, renderCases[n]);
        const auto fromBuild = render (load, built, renderCases[n]);
        ASSERT_EQ (fromPackage.getNumSamples(), fromBuild.getNumSamples()) << "case " << n;
        EXPECT_GT (fromBuild.getMagnitude (0, fromBuild.getNumSamples()), 0.0f) << "case " << n;
        for (int c = 0; c < 2; ++c)
        {
            const auto* a = fromPackage.getReadPointer (c);
            const auto* b = fromBuild.getReadPointer (c);
            const auto bytes = sizeof (float) * static_cast<size_t> (fromBuild.getNumSamples());
            EXPECT_EQ (std::memcmp (a, b, bytes), 0) << "case " << n << ", channel " << c;
        }
    }
}
} // namespace

TEST (PackagedBundles, TheVst3RendersBitForBitLikeTheBuiltOne)
{
    const auto packaged = HostedPlugin::bundlePath();
    if (packaged == HostedPlugin::builtBundlePath())
        GTEST_SKIP() << "HALVENOR_VST3_BUNDLE names no packaged copy";
    expectIdenticalRenders ([] (const juce::String& bundle) { return HostedPlugin::loadFrom (bundle); },
                            packaged, HostedPlugin::builtBundlePath());
}

TEST (PackagedBundles, TheLv2RendersBitForBitLikeTheBuiltOne)
{
    const auto packaged = HostedLv2Plugin::bundlePath();
    if (packaged == HostedLv2Plugin::builtBundlePath())
        GTEST_SKIP() << "HALVENOR_LV2_BUNDLE names no packaged copy";
    expectIdenticalRenders ([] (const juce::String& bundle) { return HostedLv2Plugin::loadFrom (bundle); },
                            packaged, HostedLv2Plugin::builtBundlePath());
}
