/*
 * Checks the built VST3 as a host sees it: its description, its 35 parameters in order with their
 * default texts, its buses, latency and tail, exact pass-through when dry or bypassed, processing
 * in both sample precisions, and a state round trip between two instances. Most tests load a fresh
 * instance through HostedPlugin, and latency is read only after prepareToPlay.
 */
#include "HostedPlugin.h"
#include "dsp/common/ChainLatency.h"

#include <gtest/gtest.h>

namespace
{
// In the host's parameter order: entry i names parameter i, and the tests index it directly (1 is
// Decay, 9 is Reverb Mode).
const char* const expectedNames[] = {
    "Bypass",       "Decay",          "Brightness",      "Modulation",     "Pre-delay",
    "Size",         "Dry/Wet",        "High Cut",        "Low Cut",        "Reverb Mode",
    "Crush",        "Noise",          "Noise Colour",    "Noise Body",     "Noise Rate",
    "Noise Depth",  "Noise Self Osc", "Output Gain",     "Pulse",          "Pulse Depth",
    "Pulse Speed",  "Pulse Sync",     "Pulse Sync Rate", "Pulse Shape",    "Pulse Wave",
    "Pulse Mode",   "Pulse Bias",     "Pulse Spread",    "Duck",           "Duck Attack",
    "Duck Release", "Duck Lookahead", "Duck Sidechain",  "Pre-delay Sync", "Pre-delay Sync Rate",
};

// Parallel to expectedNames: each entry is the text the parameter at the same index shows for its
// default value, so Reverb Mode starts on "Deep Space".
const char* const expectedDefaultTexts[] = {
    "Off",      "70",  "80",   "0",  "0 ms", "80",     "100", "20000", "20",      "Deep Space", "0",   "0",
    "60",       "30",  "20",   "35", "Off",  "0.0 dB", "0",   "100",   "2.00 Hz", "Off",        "1/4", "50",
    "Triangle", "VCA", "0.00", "0",  "0",    "15",     "35",  "0",     "Off",     "Off",        "1/4",
};

// A block of zeros with a single 1 at sample at in channels 0 and 1; it needs at least two
// channels and at inside the length.
template <typename Sample>
juce::AudioBuffer<Sample> stereoImpulseBlock (int channels, int length, int at)
{
    juce::AudioBuffer<Sample> buffer (channels, length);
    buffer.clear();
    buffer.setSample (0, at, Sample (1));
    buffer.setSample (1, at, Sample (1));
    return buffer;
}
} // namespace

TEST (Hosting, TheHostSeesNameVendorVersionAndCategory)
{
    const auto description = HostedPlugin::describe();
    ASSERT_NE (description, nullptr) << HostedPlugin::bundlePath();
    EXPECT_EQ (description->name, "Halvenor");
    EXPECT_EQ (description->manufacturerName, "trnw");
    EXPECT_EQ (description->version, "1.0.0");
    EXPECT_EQ (description->category, "Fx|Reverb");
    EXPECT_FALSE (description->isInstrument);
    EXPECT_EQ (description->pluginFormatName, "VST3");
    EXPECT_EQ (description->numInputChannels, 2);
    EXPECT_EQ (description->numOutputChannels, 2);
}

TEST (Hosting, ParametersBusesLatencyTailAndPrograms)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    const auto& parameters = plugin->getParameters();
    // Asserted rather than expected, because the loop below indexes both fixed arrays of 35
    // entries.
    ASSERT_EQ (parameters.size(), 35);
    for (int i = 0; i < parameters.size(); ++i)
    {
        EXPECT_EQ (parameters[i]->getName (100), expectedNames[i]) << i;
        EXPECT_EQ (parameters[i]->getText (parameters[i]->getDefaultValue(), 100), expectedDefaultTexts[i])
            << expectedNames[i];
    }
    ASSERT_NE (plugin->getBypassParameter(), nullptr);
    EXPECT_EQ (plugin->getBypassParameter()->getName (100), "Bypass");

    using Set = juce::AudioChannelSet;
    auto layout = plugin->getBusesLayout();
    EXPECT_EQ (layout.getMainInputChannelSet(), Set::stereo());
    EXPECT_EQ (layout.getMainOutputChannelSet(), Set::stereo());
    // Two input buses, main and sidechain; this is asserted before the sidechain bus is rewritten
    // through index 1.
    ASSERT_EQ (plugin->getBusCount (true), 2);
    auto withSidechain = layout;
    withSidechain.inputBuses.getReference (1) = Set::stereo();
    // A stereo sidechain must be accepted, while mono main buses below must be refused.
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (withSidechain));
    auto mono = layout;
    mono.inputBuses.getReference (0) = Set::mono();
    mono.outputBuses.getReference (0) = Set::mono();
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (mono));

    plugin->prepareToPlay (48000.0, 512);
    // The figure the dry test below compensates by; it is only meaningful after prepareToPlay.
    EXPECT_EQ (plugin->getLatencySamples(), chainLatencySamples);
    EXPECT_DOUBLE_EQ (plugin->getTailLengthSeconds(), 10.0);
    EXPECT_TRUE (plugin->supportsDoublePrecisionProcessing());
}

// Compensating by the reported latency must give back the input exactly when
// the plug-in is fully dry or bypassed.
TEST (Hosting, CompensatedOutputEqualsTheInputWhenDryAndWhenBypassed)
{
    for (const bool bypass : {false, true})
    {
        // A fresh instance on each pass, so the bypass setting from one pass cannot carry into the
        // other.
        auto plugin = HostedPlugin::load();
        ASSERT_NE (plugin, nullptr);
        setHostedParameter (*plugin, "Dry/Wet", 0.0f);
        setHostedParameter (*plugin, "Bypass", bypass ? 1.0f : 0.0f);
        plugin->prepareToPlay (48000.0, 512);
        const auto latency = plugin->getLatencySamples();
        ASSERT_EQ (latency, chainLatencySamples);

        juce::MidiBuffer midi;
        auto block = stereoImpulseBlock<float> (2, 512, 100);
        plugin->processBlock (block, midi);
        // With the impulse at 100 and latency L, exactly sample 100 + L must read 1.0 in both
        // channels and every other sample 0.0; if 100 + L were 512 or more, the whole block would
        // be expected to be silent.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                ASSERT_EQ (block.getSample (c, i), i == 100 + latency ? 1.0f : 0.0f)
                    << "bypass " << bypass << " channel " << c << " sample " << i;
        plugin->releaseResources();
    }
}

TEST (Hosting, ProcessesBothSampleTypesAndProducesAReverbTail)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    for (const bool doublePrecision : {false, true})
    {
        // One instance switches precision between passes; releaseResources at the end of each pass
        // lets the next prepareToPlay start over.
        plugin->setProcessingPrecision (doublePrecision ? juce::AudioProcessor::doublePrecision
                                                        : juce::AudioProcessor::singlePrecision);
        plugin->prepareToPlay (48000.0, 512);
        juce::MidiBuffer midi;
        double energy = 0.0;
        // 40 blocks of 512 make 20480 samples, about 0.43 s at 48 kHz. Only block 0 keeps its
        // impulse, so energy in later blocks must come from the tail.
        for (int b = 0; b < 40; ++b)
        {
            if (doublePrecision)
            {
                auto block = stereoImpulseBlock<double> (2, 512, 0);
                if (b > 0)
                    block.clear();
                plugin->processBlock (block, midi);
                // Energy is summed from channel 0 only.
                for (int i = 0; i < 512; ++i)
                    energy += block.getSample (0, i) * block.getSample (0, i);
            }
            else
            {
                auto block = stereoImpulseBlock<float> (2, 512, 0);
                if (b > 0)
                    block.clear();
                plugin->processBlock (block, midi);
                for (int i = 0; i < 512; ++i)
                    energy += static_cast<double> (block.getSample (0, i) * block.getSample (0, i));
            }
        }
        EXPECT_GT (energy, 1.0e-6) << "double " << doublePrecision;
        // An infinite sum would pass the check above, so finiteness is tested on its own.
        EXPECT_TRUE (std::isfinite (energy));
        plugin->releaseResources();
    }
}

TEST (Hosting, StateSavedByOneInstanceRestoresIntoAnother)
{
    auto first = HostedPlugin::load();
    ASSERT_NE (first, nullptr);
    // Normalised values: 1.0 is the top of each range, and stepped parameters snap to an item.
    setHostedParameter (*first, "Decay", 0.25f);
    setHostedParameter (*first, "Reverb Mode", 1.0f);
    setHostedParameter (*first, "High Cut", 0.5f);
    setHostedParameter (*first, "Pulse Sync", 1.0f);
    juce::MemoryBlock state;
    first->getStateInformation (state);

    auto second = HostedPlugin::load();
    ASSERT_NE (second, nullptr);
    // The block's size is narrowed to int for the call.
    second->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    const auto& a = first->getParameters();
    const auto& b = second->getParameters();
    // The host keeps the normalised value it sent; the plug-in snaps stepped
    // ranges, so compare what both show.
    for (int i = 0; i < a.size(); ++i)
        EXPECT_EQ (b[i]->getCurrentValueAsText(), a[i]->getCurrentValueAsText()) << expectedNames[i];
    // Index 1 is Decay and 9 is Reverb Mode: 0.25 must show as "25" and 1.0 as "Void".
    EXPECT_EQ (b[1]->getCurrentValueAsText(), "25");
    EXPECT_EQ (b[9]->getCurrentValueAsText(), "Void");

    juce::MemoryBlock again;
    second->getStateInformation (again);
    // Saving the restored instance must give back the same bytes, so a restore neither loses nor
    // adds state.
    EXPECT_EQ (again, state);
}
