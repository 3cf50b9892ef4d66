#include "HostedPlugin.h"
#include "support/ReferenceRender.h"
#include "support/StatedTempo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iostream>

// Renders every reference situation through the built VST3, the way a VST3
// host expresses it, and leaves the renders for the LV2 host's comparison
// (tests/lv2). The host's own bypass is the VST3 bypass parameter, which is
// the plug-in's "Bypass": both switches on a host that has only one.
namespace
{
float normalised (const std::string& id, float plainValue)
{
    const auto* range = reference::findRange (id);
    if (range == nullptr)
        return 0.0f;
    // As the plug-in maps a plain value: snapped to the range's steps first.
    const juce::NormalisableRange<float> mapping (range->start, range->end, range->interval, range->skew);
    return mapping.convertTo0to1 (mapping.snapToLegalValue (plainValue));
}

void setParameter (juce::AudioPluginInstance& plugin, const std::string& id, float plainValue)
{
    const auto* range = reference::findRange (id);
    ASSERT_NE (range, nullptr) << id;
    auto* parameter = findHostedParameter (plugin, range->name);
    ASSERT_NE (parameter, nullptr) << range->name;
    parameter->setValueNotifyingHost (normalised (id, plainValue));
}

template <typename Sample>
reference::Render render (const reference::Situation& situation)
{
    reference::Render result;
    result.precision =
        std::is_same_v<Sample, double> ? reference::Precision::Double : reference::Precision::Float;
    const auto description = HostedPlugin::describe();
    if (description == nullptr)
        return result;
    std::srand (reference::instanceSeed);
    auto plugin = HostedPlugin::load (*description, situation.sampleRate, situation.maximumBlock());
    if (plugin == nullptr)
        return result;

    if (situation.sidechain != reference::Sidechain::Absent)
    {
        auto layout = plugin->getBusesLayout();
        layout.inputBuses.getReference (1) = juce::AudioChannelSet::stereo();
        plugin->setBusesLayout (layout);
    }
    if constexpr (std::is_same_v<Sample, double>)
        plugin->setProcessingPrecision (juce::AudioProcessor::doublePrecision);
    std::optional<StatedTempo> playHead;
    if (situation.tempo)
        plugin->setPlayHead (&playHead.emplace (*situation.tempo));
    plugin->prepareToPlay (situation.sampleRate, situation.maximumBlock());
    for (const auto& [id, value] : situation.settings)
        setParameter (*plugin, id, value);

    const auto input = reference::inputFor (situation);
    const auto channels = plugin->getTotalNumInputChannels();
    juce::AudioBuffer<Sample> buffer (channels, situation.maximumBlock());
    juce::MidiBuffer midi;
    for (auto& channel : result.channels)
        channel.reserve (static_cast<size_t> (situation.length));
    bool ownBypass = false, hostBypass = false;

    const auto blocks = situation.blocks();
    for (size_t b = 0, start = 0; b < blocks.size(); start += static_cast<size_t> (blocks[b]), ++b)
    {
        const bool wasBypassed = ownBypass || hostBypass;
        for (const auto& event : situation.events)
        {
            if (event.block != static_cast<int> (b))
                continue;
            switch (event.kind)
            {
                case reference::Event::Kind::Parameter:
                    if (event.id == "bypass")
                        ownBypass = event.value > 0.5f;
                    else
                        setParameter (*plugin, event.id, event.value);
                    break;
                case reference::Event::Kind::HostBypass:
                    hostBypass = event.value > 0.5f;
                    break;
                case reference::Event::Kind::Reactivate:
                    plugin->releaseResources();
                    plugin->prepareToPlay (situation.sampleRate, situation.maximumBlock());
                    break;
            }
        }
        if (wasBypassed != (ownBypass || hostBypass))
            setParameter (*plugin, "bypass", wasBypassed ? 0.0f : 1.0f);

        const auto length = blocks[b];
        buffer.setSize (channels, length, false, false, true);
        for (int c = 0; c < channels; ++c)
        {
            const auto& source =
                c < 2 ? input.main[static_cast<size_t> (c)] : input.sidechain[static_cast<size_t> (c - 2)];
            for (int i = 0; i < length; ++i)
                buffer.setSample (c, i, static_cast<Sample> (source[start + static_cast<size_t> (i)]));
        }
        plugin->processBlock (buffer, midi);
        for (size_t c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
                result.channels[c].push_back (
                    static_cast<double> (buffer.getSample (static_cast<int> (c), i)));
    }
    plugin->releaseResources();
    return result;
}

class ReferenceRenders : public ::testing::TestWithParam<reference::Situation>
{
};
} // namespace

TEST_P (ReferenceRenders, Vst3)
{
    const auto& situation = GetParam();
    const auto output = situation.precision == reference::Precision::Double ? render<double> (situation)
                                                                            : render<float> (situation);
    ASSERT_EQ (output.channels[0].size(), static_cast<size_t> (situation.length));

    // Every situation makes sound, and nothing but finite samples.
    double peak = 0.0;
    for (const auto& channel : output.channels)
        for (const auto sample : channel)
        {
            ASSERT_TRUE (std::isfinite (sample));
            peak = std::max (peak, std::abs (sample));
        }
    EXPECT_GT (peak, 1.0e-3);

    const juce::File folder (HALVENOR_REFERENCE_RENDERS);
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (reference::writeRender (
        reference::renderPath (folder.getFullPathName().toStdString(), situation.name, "vst3"), output));
    std::cout << situation.name << " hash " << std::hex << std::setw (16) << std::setfill ('0')
              << reference::hashOf (output) << std::dec << '\n';
}

INSTANTIATE_TEST_SUITE_P (Situations, ReferenceRenders, ::testing::ValuesIn (reference::situations()),
                          [] (const auto& situation) { return situation.param.name; });
