/*
 * Tests PresetLoader::loadPresetFile against the factory bank that constructing the processor
 * installs, and also the host state path. The fixture makes a fresh config home and processor for
 * each test, and parameters are read back in plain units through the ParameterAccess helpers. The
 * cases cover exact factory values, mode choices, and rejection of malformed or non-regular files
 * with no side effects. They also cover per-parameter fallbacks for bad values, and show that no
 * load path rewrites the preset name.
 */
#include "presets/PresetLoader.h"
#include "presets/PresetManager.h"

#include "plugin/PluginProcessor.h"
#include "plugin/presets/PresetTestFiles.h"
#include "support/ParameterAccess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace PresetTestFiles;

namespace
{
// Points at the installed copy, not the hand-made fixture, so the tests exercise what the
// processor wrote.
juce::File factoryFile (const char* name)
{
    return PresetManager::getFactoryPresetsFolder().getChildFile (juce::String (name) + ".xml");
}

// Each test gets its own configuration folder, and the processor writes the
// factory bank into it on construction.
struct PresetLoading : ::testing::Test
{
    // Declared before processor, so it is constructed first and the bank lands in this test's
    // folder.
    ScopedConfigHome home;
    VelmoraAudioProcessor processor;
};
} // namespace

TEST_F (PresetLoading, TheProcessorInstallsTheFactoryBankWhenConstructed)
{
    // 16 is the size of factoryWritingOrder. No user presets exist yet, so every entry is a
    // factory one.
    EXPECT_EQ (PresetManager::listAllPresets().size(), 16u);
    EXPECT_EQ (bytesOf (factoryFile ("Abyss")), bytesOf (fixture ("Abyss")));
}

TEST_F (PresetLoading, AFactoryFileSetsEveryParameterAndLeavesTheNameToTheCaller)
{
    processor.setPresetName ("Before");
    ASSERT_TRUE (PresetLoader::loadPresetFile (factoryFile ("Abyss"), processor.parameters));
    const std::pair<const char*, float> expected[] = {
        {"bigness", 0.4021406f}, {"highcut", 14120.0f},        {"lowcut", 43.0f},
        {"reverbmode", 3.0f},    {"wobble_bias", -0.1631875f}, {"wobble_speed", 1.3121897f},
        {"noise_selfosc", 0.0f}, {"wobble_mode", 1.0f}};
    for (const auto& [id, value] : expected)
        EXPECT_NEAR (plain (processor, id), value, 2.0e-6f * std::max (1.0f, std::abs (value))) << id;
    EXPECT_EQ (processor.getPresetName(), "Before");
}

TEST_F (PresetLoading, DeepCavernSelectsVoidAndDriftingNebulaDeepSpace)
{
    ASSERT_TRUE (PresetLoader::loadPresetFile (factoryFile ("Deep Cavern"), processor.parameters));
    // The summary tests note that the Deep Cavern file stores mode 4, so reading 3 here shows the
    // load clamps to the last mode.
    EXPECT_EQ (plain (processor, "reverbmode"), 3.0f);
    ASSERT_TRUE (PresetLoader::loadPresetFile (factoryFile ("Drifting Nebula"), processor.parameters));
    EXPECT_EQ (plain (processor, "reverbmode"), 0.0f);
}

TEST_F (PresetLoading, DrumRoomThenDuckedRoomChangesNoValue)
{
    ASSERT_TRUE (PresetLoader::loadPresetFile (factoryFile ("Drum Room"), processor.parameters));
    const auto drumRoom = allValues (processor);
    ASSERT_TRUE (PresetLoader::loadPresetFile (factoryFile ("Ducked Room"), processor.parameters));
    // The two presets agree on every parameter, duck included, so the second load leaves the
    // snapshot unchanged.
    EXPECT_EQ (allValues (processor), drumRoom);
    EXPECT_FLOAT_EQ (plain (processor, "duck"), 0.7342656f);
}

TEST_F (PresetLoading, AnythingButAStateFileChangesNothing)
{
    // Uses a non-default value, so a failed load that reset parameters to their defaults would
    // show up.
    setPlain (processor, "replace", 0.42f);
    const auto before = allValues (processor);
    const auto folder = home.folder();

    // The inputs are an unterminated tag, a wrong root, zero bytes, a directory, and (in the loop)
    // a name never created.
    writeBytes (folder.getChildFile ("Garbage.xml"), "<STATE><PARAM id=\"replace\" value=\"0.9\"");
    writeBytes (folder.getChildFile ("Foreign.xml"), "<OTHER><PARAM id=\"replace\" value=\"0.9\"/></OTHER>");
    writeBytes (folder.getChildFile ("Empty.xml"), "");
    folder.getChildFile ("Folder.xml").createDirectory();
    for (const auto* name : {"Garbage.xml", "Foreign.xml", "Empty.xml", "Folder.xml", "Missing.xml"})
    {
        EXPECT_FALSE (PresetLoader::loadPresetFile (folder.getChildFile (name), processor.parameters))
            << name;
        EXPECT_EQ (allValues (processor), before) << name;
    }
}

TEST_F (PresetLoading, GoesThroughTheSessionChecks)
{
    // Each parameter is set away from its default, so the checks below can tell a default from a
    // kept value.
    setPlain (processor, "bigness", 0.2f);
    setPlain (processor, "crush", 0.9f);
    setPlain (processor, "replace", 0.1f);
    const auto file = home.folder().getChildFile ("Edited.xml");
    writeBytes (
        file,
        R"(<state presetName="Other"><PARAM id="replace" value="nan"/>)"
        R"(<PARAM id="crush"/><PARAM id="highcut" value="1e9"/><PARAM id="wobble" value="0.5"/></state>)");
    processor.setPresetName ("Kept");

    ASSERT_TRUE (PresetLoader::loadPresetFile (file, processor.parameters));
    EXPECT_FLOAT_EQ (plain (processor, "replace"), 0.7f);     // non-finite: the default
    EXPECT_FLOAT_EQ (plain (processor, "crush"), 0.0f);       // no value: the default
    EXPECT_FLOAT_EQ (plain (processor, "highcut"), 20000.0f); // clamped
    EXPECT_FLOAT_EQ (plain (processor, "wobble"), 0.5f);
    EXPECT_FLOAT_EQ (plain (processor, "bigness"), 0.2f); // not in the file: kept
    EXPECT_EQ (processor.getPresetName(), "Kept");
}

TEST_F (PresetLoading, APresetTreeInTheSessionContainerIsAcceptedAndKeepsTheName)
{
    processor.setPresetName ("Current");
    const auto xml = juce::parseXML (factoryFile ("Deep Cavern"));
    ASSERT_NE (xml, nullptr);
    juce::MemoryBlock blob;
    // copyXmlToBinary wraps the preset XML in the binary container that setStateInformation
    // unpacks.
    juce::AudioProcessor::copyXmlToBinary (*xml, blob);
    processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));

    EXPECT_EQ (plain (processor, "reverbmode"), 3.0f);
    EXPECT_FLOAT_EQ (plain (processor, "bigness"), 1.0f);
    EXPECT_FLOAT_EQ (plain (processor, "highcut"), 6500.0f);
    // The session path also leaves the name alone when given a preset tree.
    EXPECT_EQ (processor.getPresetName(), "Current");
}
