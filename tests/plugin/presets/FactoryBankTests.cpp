/*
 * Checks the factory preset bank against the processor's parameter layout and against facts the
 * bank must keep: the sixteen names in writing order, thirty-five distinct parameter ids, every
 * value inside its parameter's range, whole numbers for non-float parameters, and fixed values and
 * relations between named presets. Two helpers find presets by name and values by id. They pair
 * each preset's values array with parameterOrder() by index, so a value's meaning comes only from
 * its position in that list.
 */
#include "presets/FactoryPresets.h"

#include "plugin/PluginProcessor.h"
#include "plugin/presets/PresetTestFiles.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

namespace
{
// Linear search by exact name. It throws rather than falling back, so a renamed or missing preset
// fails the test that asked for it instead of quietly reading another preset's values.
const FactoryPresets::Preset& presetNamed (const std::string& name)
{
    for (const auto& preset : FactoryPresets::bank())
        if (name == preset.name)
            return preset;
    throw std::runtime_error ("no preset " + name);
}

// Finds the id's index in parameterOrder() and reads the preset's value at that same index, so
// values and the id list must share length and order. An unknown id throws.
double valueOf (const FactoryPresets::Preset& preset, const std::string& id)
{
    const auto& ids = FactoryPresets::parameterOrder();
    for (size_t i = 0; i < ids.size(); ++i)
        if (id == ids[i])
            return preset.values[i];
    throw std::runtime_error ("no parameter " + id);
}
} // namespace

TEST (FactoryBank, SixteenPresetsInWritingOrderOverThirtyFiveParameters)
{
    std::vector<std::string> names;
    for (const auto& preset : FactoryPresets::bank())
        names.push_back (preset.name);
    EXPECT_EQ (names, PresetTestFiles::factoryWritingOrder);

    // The order of the ids is pinned byte for byte by the fixtures; here only
    // that they are 35 different ones.
    const auto& order = FactoryPresets::parameterOrder();
    // Collapsing the ids into a set drops duplicates, so any repeated id would make the count
    // smaller than 35.
    EXPECT_EQ (std::set<std::string> (order.begin(), order.end()).size(), 35u);
}

TEST (FactoryBank, EveryValueFitsItsParameterExceptDeepCavernsMode)
{
    // Created before the processor so the processor is built while the scoped config home is in
    // place.
    const ScopedConfigHome home;
    VelmoraAudioProcessor processor;
    const auto& ids = FactoryPresets::parameterOrder();
    for (const auto& preset : FactoryPresets::bank())
        for (size_t i = 0; i < ids.size(); ++i)
        {
            auto* parameter = processor.parameters.getParameter (ids[i]);
            // ASSERT ends the test at the first id the processor lacks, since the range lookup
            // below would dereference null.
            ASSERT_NE (parameter, nullptr) << ids[i];
            const auto& range = parameter->getNormalisableRange();
            const auto value = preset.values[i];
            const bool isDeepCavernMode =
                std::string (preset.name) == "Deep Cavern" && std::string (ids[i]) == "reverbmode";
            // Deep Cavern's reverbmode is expected outside its range and every other value inside,
            // so comparing the two bools also fails if Deep Cavern's mode ever falls within range.
            EXPECT_EQ (value >= range.start && value <= range.end, !isDeepCavernMode)
                << preset.name << " " << ids[i] << " " << value;
            // Switches and choices hold whole numbers.
            if (dynamic_cast<juce::AudioParameterFloat*> (parameter) == nullptr)
            {
                // Comparing with floor rejects a fractional value such as 1.5 on a switch or
                // choice; float parameters skip this check.
                EXPECT_EQ (value, std::floor (value)) << preset.name << " " << ids[i];
            }
        }
}

TEST (FactoryBank, NotedRelationsBetweenPresets)
{
    EXPECT_EQ (valueOf (presetNamed ("Deep Cavern"), "reverbmode"), 4.0);
    EXPECT_EQ (valueOf (presetNamed ("Drifting Nebula"), "reverbmode"), 0.0);
    // Comparing the whole values vectors means the two room presets differ only in name.
    EXPECT_EQ (presetNamed ("Drum Room").values, presetNamed ("Ducked Room").values);

    // The two Celestials share size and brightness; Clouds adds crush, noise,
    // pulse and spread and holds the modulation just below full.
    const auto& plain = presetNamed ("Celestial");
    const auto& clouds = presetNamed ("Celestial Clouds");
    // Exact equality on doubles: these literals must match the bank's stored constants digit for
    // digit.
    EXPECT_EQ (valueOf (plain, "bigness"), 0.5177031);
    EXPECT_EQ (valueOf (clouds, "bigness"), 0.5177031);
    EXPECT_EQ (valueOf (plain, "brightness"), 0.7044532);
    EXPECT_EQ (valueOf (clouds, "brightness"), 0.7044532);
    // Collects, by index, each id whose values differ. The expected set then pins both what Clouds
    // changes and that nothing else changes, size and brightness included.
    std::set<std::string> differing;
    const auto& ids = FactoryPresets::parameterOrder();
    for (size_t i = 0; i < ids.size(); ++i)
        if (plain.values[i] != clouds.values[i])
            differing.insert (ids[i]);
    EXPECT_EQ (differing, (std::set<std::string>{"detune", "crush", "noise", "wobble", "wobble_depth",
                                                 "wobble_mode", "wobble_spread"}));
}

TEST (FactoryBank, ValuesEveryPresetShares)
{
    const std::pair<const char*, double> shared[] = {
        {"derez", 0.0},         {"bypass", 0.0},       {"outputgain", 0.0},    {"duck_sidechain", 0.0},
        {"predelay_sync", 0.0}, {"duck_attack", 0.15}, {"duck_release", 0.35}, {"predelay_syncrate", 10.0},
        {"wobble_shape", 0.5},  {"wobble_wave", 0.0}};
    // Each shared pair is checked in every preset. A new preset that changed, say, duck_attack
    // from 0.15 would fail with its name and id in the message.
    for (const auto& preset : FactoryPresets::bank())
        for (const auto& [id, value] : shared)
            EXPECT_EQ (valueOf (preset, id), value) << preset.name << " " << id;
}
