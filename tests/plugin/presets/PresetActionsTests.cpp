/*
 * Tests the user-facing preset actions: name checks, renaming and deleting inside the user folder,
 * choosing a save target, writing a preset and loading it back, resetting parameters, and picking
 * a folder to reveal. Most tests run in a scoped config home. The UserPresetFiles fixture seeds
 * User and Factory with distinct contents, so each check can tell by bytes which files were
 * touched. Writing and loading both go through the processor's parameter tree, so the round trip
 * compares every parameter value.
 */
#include "presets/PresetActions.h"
#include "presets/PresetLoader.h"
#include "presets/PresetManager.h"

#include "plugin/PluginProcessor.h"
#include "plugin/presets/PresetTestFiles.h"
#include "support/ParameterAccess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace PresetTestFiles;
using Names = std::vector<std::string>;

namespace
{
// Dots are fine inside a name or at its start. Refused are "." and ".." as whole names, the empty
// name, either slash, and control characters such as tab, newline, DEL and escape.
TEST (PresetNames, PathSeparatorsDotDotAndControlCharactersAreRefused)
{
    const struct
    {
        const char* name;
        bool acceptable;
    } cases[] = {
        {"Pad", true},        {"Pad v1.2", true},   {"Ambient...", true}, {".hidden", true},
        {"x..y", true},       {"", false},          {".", false},         {"..", false},
        {"a/b", false},       {"../Escape", false}, {"/abs", false},      {"a\\b", false},
        {"tab\there", false}, {"new\nline", false}, {"del\x7f", false},   {"\x1b[31m", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ (PresetActions::isAcceptableName (juce::String::fromUTF8 (c.name)), c.acceptable)
            << "\"" << c.name << "\"";
    // A name holding multibyte UTF-8 characters is acceptable, so non-ASCII letters are not taken
    // for control characters.
    EXPECT_TRUE (PresetActions::isAcceptableName (juce::String::fromUTF8 ("Nuit \xc3\xa9toil\xc3\xa9"
                                                                          "e")));
}

// A user folder holding "Pad.xml" and "Other.xml", a factory folder holding
// "Abyss.xml", each with content of its own.
struct UserPresetFiles : ::testing::Test
{
    // Declared before the two folders because members initialise in declaration order, so the
    // scoped home exists when the folder getters run.
    ScopedConfigHome home;
    juce::File user = PresetManager::getUserPresetsFolder();
    juce::File factory = PresetManager::getFactoryPresetsFolder();

    // Writes all three files with fixed contents; the rename test calls it again for each case to
    // restore them.
    void SetUp() override
    {
        writeBytes (user.getChildFile ("Pad.xml"), "pad");
        writeBytes (user.getChildFile ("Other.xml"), "other");
        writeBytes (factory.getChildFile ("Abyss.xml"), "abyss");
    }
};

TEST_F (UserPresetFiles, RenameMovesOnlyUserPresetsToFreeAcceptableNames)
{
    const struct
    {
        const char* source; // "user" or "factory"
        const char* typed;
        bool succeeded;
        Names userFolder;
    } cases[] = {
        {"user", "Lead", true, {"Lead.xml", "Other.xml"}},
        {"user", "  Spaced  ", true, {"Other.xml", "Spaced.xml"}},
        {"user", "Pad v1.2", true, {"Other.xml", "Pad v1.2.xml"}},
        {"user", "pad", true, {"Other.xml", "pad.xml"}},
        {"user", "~tilde", true, {"Other.xml", "~tilde.xml"}}, // no home folder
        {"user", "Pad", true, {"Other.xml", "Pad.xml"}},       // its own name: nothing moves
        {"user", "Other", false, {"Other.xml", "Pad.xml"}},
        {"user", "   ", false, {"Other.xml", "Pad.xml"}},
        {"user", "a/b", false, {"Other.xml", "Pad.xml"}},
        {"user", "../Escaped", false, {"Other.xml", "Pad.xml"}},
        {"user", "..", false, {"Other.xml", "Pad.xml"}},
        {"user", "bell\a", false, {"Other.xml", "Pad.xml"}},
        {"factory", "Mine", false, {"Other.xml", "Pad.xml"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // Calling SetUp by hand restores the seeded bytes. The loop below removes whatever the
        // last case left, such as Lead.xml, so each case starts from Pad.xml and Other.xml alone.
        SetUp(); // a fresh set of files each time
        for (const auto& name : everythingIn (user))
            if (name != "Pad.xml" && name != "Other.xml")
                juce::File (user.getFullPathName() + "/" + name).deleteRecursively();
        const bool fromUser = juce::String (c.source) == "user";
        // A factory source must be refused even when the typed name is free, as the last case
        // shows.
        const auto file = fromUser ? user.getChildFile ("Pad.xml") : factory.getChildFile ("Abyss.xml");

        // The typed text is trimmed first, so "  Spaced  " becomes Spaced.xml. A name held by
        // another file (Other) fails, while a case-only change (pad) or the file's own name
        // succeeds.
        const auto result = PresetActions::renameUserPreset (file, c.typed, user);
        EXPECT_EQ (result.succeeded, c.succeeded);
        EXPECT_EQ (everythingIn (user), c.userFolder);
        EXPECT_EQ (bytesOf (user.getChildFile ("Other.xml")), "other");
        EXPECT_EQ (bytesOf (factory.getChildFile ("Abyss.xml")), "abyss");
        // No case may create anything beside Factory and User, so a refused name like ../Escaped
        // leaves no trace above the user folder.
        EXPECT_EQ (everythingIn (user.getParentDirectory()), (Names{"Factory", "User"}));
        if (c.succeeded)
        {
            EXPECT_EQ (result.name, juce::String (c.typed).trim());
            // The full path is compared as text, so an accepted name must land directly in the
            // user folder with .xml added.
            EXPECT_EQ (result.file.getFullPathName(), user.getFullPathName() + "/" + result.name + ".xml");
            EXPECT_EQ (bytesOf (result.file), "pad");
        }
    }
}

TEST_F (UserPresetFiles, DeleteRemovesOnlyUserPresets)
{
    const auto outside = home.folder().getChildFile ("Loose.xml");
    writeBytes (outside, "loose");

    // Deletion refuses a factory file, a file outside the user folder and a missing file; each
    // returns false and leaves its file in place.
    EXPECT_FALSE (PresetActions::deleteUserPreset (factory.getChildFile ("Abyss.xml"), user));
    EXPECT_FALSE (PresetActions::deleteUserPreset (outside, user));
    EXPECT_FALSE (PresetActions::deleteUserPreset (user.getChildFile ("Missing.xml"), user));
    EXPECT_TRUE (PresetActions::deleteUserPreset (user.getChildFile ("Pad.xml"), user));

    EXPECT_EQ (everythingIn (user), (Names{"Other.xml"}));
    EXPECT_TRUE (factory.getChildFile ("Abyss.xml").existsAsFile());
    EXPECT_TRUE (outside.existsAsFile());
}

TEST (PresetSaveTarget, XmlIsAppendedOnlyToANameWithoutExtension)
{
    // The folder name holds a dot to show that only the chosen file name's extension matters.
    const juce::File folder ("/tmp/some.folder");
    // Only a name with no extension gets .xml. "Pad v1.2" stays as typed because ".2" reads as an
    // extension, and "Name." and "Upper.XML" stay as typed too.
    const std::pair<const char*, const char*> cases[] = {
        {"Abyss", "Abyss.xml"},   {"Abyss.xml", "Abyss.xml"}, {"notes.txt", "notes.txt"},
        {"Pad v1.2", "Pad v1.2"}, {"Upper.XML", "Upper.XML"}, {"Name.", "Name."},
    };
    for (const auto& [chosen, written] : cases)
        EXPECT_EQ (PresetActions::saveTargetFor (folder.getChildFile (chosen)), folder.getChildFile (written))
            << chosen;
}

TEST (PresetWrite, TheWrittenFileLoadsBackToTheSameParametersAndCarriesNoClouds)
{
    const ScopedConfigHome home;
    VelmoraAudioProcessor saved;
    // A session restore leaves its attributes' traces in the tree; Clouds must
    // not reach a preset file.
    juce::MemoryBlock session;
    saved.clouds = 35.0f;
    saved.getStateInformation (session);
    // The parameter changes below come after the restore so the session's stored values cannot
    // overwrite them.
    saved.setStateInformation (session.getData(), static_cast<int> (session.getSize()));
    setPlain (saved, "reverbmode", 2.0f);
    setPlain (saved, "noise_selfosc", 1.0f);
    setPlain (saved, "drywet", 0.3f);
    setPlain (saved, "highcut", 3000.0f);

    const auto file = PresetManager::getUserPresetsFolder().getChildFile ("Saved.xml");
    ASSERT_TRUE (PresetActions::writePreset (saved.parameters, file));

    const auto text = juce::String (bytesOf (file));
    EXPECT_FALSE (text.contains ("clouds")) << text;
    // Whole-number choice values are written with one decimal, as 2.0 rather than 2.
    EXPECT_TRUE (text.contains ("<PARAM id=\"reverbmode\" value=\"2.0\"/>")) << text;
    EXPECT_TRUE (text.contains ("<PARAM id=\"noise_selfosc\" value=\"1.0\"/>")) << text;

    VelmoraAudioProcessor loaded;
    ASSERT_TRUE (PresetLoader::loadPresetFile (file, loaded.parameters));
    // Comparing every value catches any parameter the file drops. reverbmode is also checked in
    // plain units to confirm the choice index survived.
    EXPECT_EQ (allValues (loaded), allValues (saved));
    EXPECT_EQ (plain (loaded, "reverbmode"), 2.0f);
}

TEST (PresetWrite, ReplacesAFileWholeAndAFailedWriteKeepsWhatWasThere)
{
    const ScopedConfigHome home;
    VelmoraAudioProcessor processor;
    const auto folder = PresetManager::getUserPresetsFolder();
    const auto existing = folder.getChildFile ("Existing.xml");
    // A leftover tail of this 100000-byte file would follow the closing tag, so the endsWith check
    // proves the file was replaced whole.
    writeBytes (existing, std::string (100000, 'x')); // longer than any preset
    ASSERT_TRUE (PresetActions::writePreset (processor.parameters, existing));
    EXPECT_TRUE (juce::String (bytesOf (existing)).endsWith ("</STATE>\r\n"));

    // A folder in the way cannot be replaced by a file.
    const auto blocked = folder.getChildFile ("Blocked.xml");
    writeBytes (blocked.getChildFile ("inside"), "kept");
    EXPECT_FALSE (PresetActions::writePreset (processor.parameters, blocked));
    EXPECT_EQ (bytesOf (blocked.getChildFile ("inside")), "kept");
    // A target inside a missing subfolder fails too, and the listing shows that neither failure
    // left a file or folder behind.
    EXPECT_FALSE (PresetActions::writePreset (processor.parameters, folder.getChildFile ("No/Such.xml")));
    EXPECT_EQ (everythingIn (folder), (Names{"Blocked.xml", "Existing.xml"}));
}

TEST (PresetReset, EveryParameterReturnsToItsDefault)
{
    const ScopedConfigHome home;
    VelmoraAudioProcessor processor;
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue() < 0.5f ? 1.0f : 0.0f);
    PresetActions::resetToDefaults (processor);
    for (auto* parameter : processor.getParameters())
        EXPECT_EQ (parameter->getValue(), parameter->getDefaultValue()) << parameter->getName (40);
}

TEST (PresetFolderToShow, ThePresetsFolderOrItsParent)
{
    const ScopedConfigHome home;
    const auto presets = home.folder().getChildFile ("Presets");
    presets.createDirectory();
    EXPECT_EQ (PresetActions::folderToShow (presets), presets);
    const auto notAFolder = home.folder().getChildFile ("Plain");
    writeBytes (notAFolder, "x");
    // A path that is a plain file yields its parent folder; a path that does not exist yields a
    // default juce::File rather than any ancestor.
    EXPECT_EQ (PresetActions::folderToShow (notAFolder), home.folder());
    EXPECT_EQ (PresetActions::folderToShow (home.folder().getChildFile ("No/Such")), juce::File());
}
} // namespace
