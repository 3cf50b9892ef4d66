#include "plugin/PinnedRenderHashes.h"
#include "plugin/PluginProcessor.h"
#include "presets/PresetLoader.h"
#include "presets/PresetManager.h"
#include "support/Fnv1a.h"
#include "support/ParameterAccess.h"
#include "support/ReferenceBlocks.h"
#include "support/ReferenceRender.h"
#include "support/StatedTempo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>

// The plug-in's exact output, pinned: every reference situation, plus the
// few that only an in-process host can set up (the "Clouds" texture, which is
// not a host parameter, and factory preset files loaded as the browser loads
// them), rendered through the processor itself and compared with the hash of
// its samples recorded in PinnedRenderHashes.h. Any change to the arithmetic
// of any stage in any mode changes a hash; moving code around must not. The
// state the render ends in is pinned too, so that saved sessions stay
// byte-compatible.
namespace
{
struct PinnedSituation
{
    reference::Situation situation;
    std::string factoryPreset; // a file of the factory bank, loaded before the first block
    float clouds = 0.0f;       // 0..100, as the editor sets it
};

// Test names and failure messages show the situation's name.
void PrintTo (const PinnedSituation& pinned, std::ostream* out)
{
    *out << pinned.situation.name;
}

reference::Situation named (std::string name, std::vector<std::pair<std::string, float>> settings)
{
    reference::Situation situation;
    situation.name = std::move (name);
    situation.settings = std::move (settings);
    return situation;
}

std::vector<PinnedSituation> buildPinnedSituations()
{
    std::vector<PinnedSituation> all;
    for (const auto& situation : reference::situations())
        all.push_back ({situation, {}, 0.0f});

    // The texturizer at work, in a busy chain, in both precisions and with
    // blocks that do not divide its own internal processing evenly.
    const std::vector<std::pair<std::string, float>> texture{
        {"reverbmode", 1.0f}, {"drywet", 0.8f}, {"wobble", 0.5f}, {"noise", 0.3f}, {"crush", 0.2f}};
    {
        PinnedSituation s{named ("clouds_texture", texture), {}, 75.0f};
        all.push_back (s);
        s.situation.name = "clouds_texture_double_changing_blocks";
        s.situation.precision = reference::Precision::Double;
        s.situation.blockPattern = {17, 256, 3, 511};
        all.push_back (s);
    }
    {
        // On the stereo noise burst: the reference sine is in opposite phase
        // on the two channels, and this mode's network hears only their sum.
        all.push_back ({named ("clouds_full_void", {{"reverbmode", 3.0f}}), {}, 100.0f});
    }

    // Factory presets as the browser loads them, file and all. "Deep Cavern"
    // stores a mode one past the last, which the parameter clamps to Void.
    for (const auto* name : {"Abyss", "Arctic Storms", "Deep Cavern", "Ducked Room", "Rain Storm"})
    {
        PinnedSituation s{
            named ("preset_" + juce::String (name).replaceCharacter (' ', '_').toStdString(), {}), name,
            0.0f};
        all.push_back (s);
    }
    {
        PinnedSituation s{named ("preset_Broken_Radio_double_blocks_of_7", {}), "Broken Radio", 0.0f};
        s.situation.precision = reference::Precision::Double;
        s.situation.blockPattern = {7};
        all.push_back (s);
    }
    {
        PinnedSituation s{named ("preset_Icy_Aurora_sidechain_signal_with_clouds", {{"duck", 0.7f}}),
                          "Icy Aurora", 40.0f};
        s.situation.sidechain = reference::Sidechain::Signal;
        all.push_back (s);
    }
    return all;
}

const std::vector<PinnedSituation>& pinnedSituations()
{
    static const auto all = buildPinnedSituations();
    return all;
}

struct Outcome
{
    reference::Render render;
    juce::MemoryBlock state;
};

// Drives the processor the way a host does: the plug-in's "Bypass" as a
// parameter, the host's own bypass through processBlockBypassed, a
// reactivation as release and prepare.
template <typename Sample>
Outcome renderInProcess (const PinnedSituation& pinned)
{
    const auto& situation = pinned.situation;
    Outcome outcome;
    outcome.render.precision =
        std::is_same_v<Sample, double> ? reference::Precision::Double : reference::Precision::Float;

    std::srand (reference::instanceSeed);
    VelmoraAudioProcessor processor;
    if (situation.sidechain != reference::Sidechain::Absent)
    {
        auto layout = processor.getBusesLayout();
        layout.inputBuses.getReference (1) = juce::AudioChannelSet::stereo();
        EXPECT_TRUE (processor.setBusesLayout (layout));
    }
    processor.setProcessingPrecision (std::is_same_v<Sample, double> ? juce::AudioProcessor::doublePrecision
                                                                     : juce::AudioProcessor::singlePrecision);
    std::optional<StatedTempo> playHead;
    if (situation.tempo)
        processor.setPlayHead (&playHead.emplace (*situation.tempo));
    processor.setRateAndBufferSizeDetails (situation.sampleRate, situation.maximumBlock());
    processor.prepareToPlay (situation.sampleRate, situation.maximumBlock());

    if (!pinned.factoryPreset.empty())
    {
        const auto file =
            PresetManager::getFactoryPresetsFolder().getChildFile (pinned.factoryPreset + ".xml");
        EXPECT_TRUE (PresetLoader::loadPresetFile (file, processor.parameters)) << pinned.factoryPreset;
    }
    for (const auto& [id, value] : situation.settings)
        setPlain (processor, id.c_str(), value);
    processor.clouds = pinned.clouds;

    const auto input = reference::inputFor (situation);
    const auto channels = processor.getTotalNumInputChannels();
    juce::AudioBuffer<Sample> buffer (channels, situation.maximumBlock());
    juce::MidiBuffer midi;
    for (auto& channel : outcome.render.channels)
        channel.reserve (static_cast<size_t> (situation.length));
    bool hostBypassed = false;

    reference::forEachBlock (
        situation,
        [&] (const reference::Event& event)
        {
            switch (event.kind)
            {
                case reference::Event::Kind::Parameter:
                    setPlain (processor, event.id.c_str(), event.value);
                    break;
                case reference::Event::Kind::HostBypass:
                    hostBypassed = event.value > 0.5f;
                    break;
                case reference::Event::Kind::Reactivate:
                    processor.releaseResources();
                    processor.prepareToPlay (situation.sampleRate, situation.maximumBlock());
                    break;
            }
        },
        [&] (size_t start, int length)
        {
            reference::loadBlock (buffer, input, start, length);
            if (hostBypassed)
                processor.processBlockBypassed (buffer, midi);
            else
                processor.processBlock (buffer, midi);
            reference::appendBlock (outcome.render, buffer);
        });
    processor.releaseResources();
    processor.getStateInformation (outcome.state);
    return outcome;
}

const PinnedRenderHash* pinFor (const std::string& name)
{
    for (const auto& pin : pinnedRenderHashes)
        if (name == pin.situation)
            return &pin;
    return nullptr;
}

std::string pinLine (const std::string& name, std::uint64_t render, std::uint64_t state)
{
    char line[256];
    std::snprintf (line, sizeof (line), "{\"%s\", 0x%016llxull, 0x%016llxull},", name.c_str(),
                   static_cast<unsigned long long> (render), static_cast<unsigned long long> (state));
    return line;
}

class PinnedRender : public ::testing::TestWithParam<PinnedSituation>
{
};
} // namespace

TEST_P (PinnedRender, OutputAndStateAreExactlyThePinnedOnes)
{
    const auto& pinned = GetParam();
    const auto outcome = pinned.situation.precision == reference::Precision::Double
                             ? renderInProcess<double> (pinned)
                             : renderInProcess<float> (pinned);
    ASSERT_EQ (outcome.render.channels[0].size(), static_cast<size_t> (pinned.situation.length));

    // A pinned render of silence or of broken output would pin nothing worth keeping.
    double peak = 0.0;
    for (const auto& channel : outcome.render.channels)
        for (const auto sample : channel)
        {
            ASSERT_TRUE (std::isfinite (sample));
            peak = std::max (peak, std::abs (sample));
        }
    EXPECT_GT (peak, 1.0e-3);

    const auto renderHash = reference::hashOf (outcome.render);
    const auto stateHash = fnv1a (outcome.state.getData(), outcome.state.getSize());
    const auto* pin = pinFor (pinned.situation.name);
    const auto line = pinLine (pinned.situation.name, renderHash, stateHash);
    ASSERT_NE (pin, nullptr) << "no pinned hashes; rendered now: " << line;
    EXPECT_EQ (renderHash, pin->render) << "the sound changed; rendered now: " << line;
    EXPECT_EQ (stateHash, pin->state) << "the saved state changed; rendered now: " << line;
}

INSTANTIATE_TEST_SUITE_P (Situations, PinnedRender, ::testing::ValuesIn (pinnedSituations()),
                          [] (const auto& pinned) { return pinned.param.situation.name; });

// Every pin belongs to exactly one situation, so a renamed or dropped
// situation cannot leave its pin behind unchecked.
TEST (PinnedRenderTable, EveryPinNamesOneSituation)
{
    std::set<std::string> names;
    for (const auto& pinned : pinnedSituations())
        EXPECT_TRUE (names.insert (pinned.situation.name).second) << pinned.situation.name;
    std::set<std::string> pins;
    for (const auto& pin : pinnedRenderHashes)
    {
        EXPECT_TRUE (pins.insert (pin.situation).second) << pin.situation << " is pinned twice";
        EXPECT_EQ (names.count (pin.situation), 1u) << pin.situation << " is pinned but not rendered";
    }
}
