#include "HostedPlugin.h"
#include "support/ReferenceBlocks.h"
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

    // The plug-in's own Bypass and the host's bypass both reach the VST3 as
    // its bypass parameter: it is on while either one is.
    bool bypassApplied = false;
    reference::forEachBlock (
        situation,
        [&] (const reference::Event& event)
        {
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
        },
        [&] (size_t start, int length)
        {
            if (bypassApplied != (ownBypass || hostBypass))
            {
                bypassApplied = ownBypass || hostBypass;
                setParameter (*plugin, "bypass", bypassApplied ? 1.0f : 0.0f);
            }
            reference::loadBlock (buffer, input, start, length);
            plugin->processBlock (buffer, midi);
            reference::appendBlock (result, buffer);
        });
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
    // Another situation's render may create the folder between the check and
    // the attempt; what matters is that it is there afterwards.
    folder.createDirectory();
    ASSERT_TRUE (folder.isDirectory());
    ASSERT_TRUE (reference::writeRender (
        reference::renderPath (folder.getFullPathName().toStdString(), situation.name, "vst3"), output));
    std::cout << situation.name << " hash " << std::hex << std::setw (16) << std::setfill ('0')
              << reference::hashOf (output) << std::dec << '\n';
}

INSTANTIATE_TEST_SUITE_P (Situations, ReferenceRenders, ::testing::ValuesIn (reference::situations()),
                          [] (const auto& situation) { return situation.param.name; });
