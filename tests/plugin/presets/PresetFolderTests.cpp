/*
 * Checks where PresetManager puts its preset folders and what listAllPresets returns. Each test
 * installs a ScopedConfigHome, so the Presets folder resolves inside a scratch folder, and the
 * getters create it on demand; some tests point HOME or XDG_CONFIG_HOME elsewhere through
 * ScopedEnvironmentVariable. The listing tests write files straight into the Factory and User
 * folders, then compare the returned names, origins and paths. The last test shows that a config
 * folder which cannot hold directories gives an empty listing and creates no files.
 */
#include "presets/PresetManager.h"

#include "plugin/presets/PresetTestFiles.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace PresetTestFiles;

namespace
{
// Keeps the listing order, so one EXPECT_EQ checks both the names and their order.
std::vector<std::string> namesOf (const std::vector<PresetManager::Entry>& entries)
{
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back (entry.name.toStdString());
    return names;
}
} // namespace

TEST (PresetFolders, LiveUnderTheConfigHomeAndAreCreatedOnDemand)
{
    const ScopedConfigHome home;
    const auto presets = home.folder().getChildFile ("TRNW/Halvenor/Presets");
    // The folder is absent before the first getter call, so each isDirectory check below shows
    // that the getter itself created it.
    EXPECT_FALSE (presets.exists());

    EXPECT_EQ (PresetManager::getUserPresetsFolder(), presets.getChildFile ("User"));
    EXPECT_TRUE (presets.getChildFile ("User").isDirectory());
    EXPECT_EQ (PresetManager::getFactoryPresetsFolder(), presets.getChildFile ("Factory"));
    EXPECT_TRUE (presets.getChildFile ("Factory").isDirectory());

    // Deleted while running: the next call brings it back.
    presets.deleteRecursively();
    EXPECT_EQ (PresetManager::getPresetsFolder(), presets);
    EXPECT_TRUE (presets.isDirectory());
}

TEST (PresetFolders, AnUnsetEmptyOrRelativeConfigHomeMeansDotConfigInTheHomeFolder)
{
    const ScopedConfigHome scratch;
    const auto fakeHome = scratch.folder().getChildFile ("home");
    fakeHome.createDirectory();
    const ScopedEnvironmentVariable home ("HOME", fakeHome.getFullPathName().toStdString());
    const auto expected = fakeHome.getChildFile (".config/TRNW/Halvenor/Presets");

    // An unset, empty or relative value, or a tilde path, all fall back to $HOME/.config. The "~"
    // is not expanded, so that value counts as relative.
    const std::optional<std::string> values[] = {std::nullopt, std::string(), std::string ("relative/config"),
                                                 std::string ("~/elsewhere")};
    for (const auto& value : values)
    {
        const ScopedEnvironmentVariable configHome ("XDG_CONFIG_HOME", value);
        EXPECT_EQ (PresetManager::getPresetsFolder(), expected) << value.value_or ("(unset)");
        EXPECT_TRUE (expected.isDirectory());
    }
}

TEST (PresetListing, FactoryFirstThenUserEachInNaturalCaseInsensitiveOrder)
{
    const ScopedConfigHome home;
    const auto factory = PresetManager::getFactoryPresetsFolder();
    const auto user = PresetManager::getUserPresetsFolder();
    // Natural order puts "Room 2" before "Room 10" and "Celestial" before "Celestial Clouds". It
    // also puts "abyss" first despite its lower case.
    for (const auto* name : {"Celestial Clouds", "Room 10", "Celestial", "Room 2", "abyss"})
        writeBytes (factory.getChildFile (juce::String (name) + ".xml"), "<STATE/>");
    for (const auto* name : {"Pad 10", "pad 2", "Pad 1", "Room 2", ".hidden", "Pad v1.2"})
        writeBytes (user.getChildFile (juce::String (name) + ".xml"), "not even XML");

    // Not presets: other extensions, an upper-case extension, a folder.
    writeBytes (user.getChildFile ("Notes.txt"), "text");
    writeBytes (user.getChildFile ("Loud.XML"), "<STATE/>");
    // This file has no extension. Only its sibling "Pad v1.2.xml" is listed, named with just the
    // last ".xml" removed.
    writeBytes (user.getChildFile ("Pad v1.2"), "<STATE/>");
    user.getChildFile ("Folder.xml").createDirectory();

    const auto entries = PresetManager::listAllPresets();
    EXPECT_EQ (namesOf (entries),
               (std::vector<std::string>{"abyss", "Celestial", "Celestial Clouds", "Room 2", "Room 10",
                                         ".hidden", "Pad 1", "pad 2", "Pad 10", "Pad v1.2", "Room 2"}));
    ASSERT_EQ (entries.size(), 11u);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        // The five factory entries come first, even ahead of user names such as "Pad 1" that would
        // sort before the factory "Room 2".
        const bool isFactory = i < 5;
        EXPECT_EQ (entries[i].isFactory, isFactory) << i;
        EXPECT_EQ (entries[i].file, (isFactory ? factory : user).getChildFile (entries[i].name + ".xml"));
    }
}

TEST (PresetListing, NamesThatDifferOnlyInCaseKeepAFixedOrder)
{
    const ScopedConfigHome home;
    const auto user = PresetManager::getUserPresetsFolder();
    for (const auto* name : {"pad", "Pad", "PAD"})
        writeBytes (user.getChildFile (juce::String (name) + ".xml"), "<STATE/>");
    // Names that are equal ignoring case fall back to a fixed order. Here it matches byte order,
    // because upper-case letters have lower codes.
    EXPECT_EQ (namesOf (PresetManager::listAllPresets()), (std::vector<std::string>{"PAD", "Pad", "pad"}));
}

TEST (PresetListing, AnUnusableConfigFolderListsNothingAndInstallsNothing)
{
    const ScopedConfigHome scratch;
    const auto plainFile = scratch.folder().getChildFile ("not-a-folder");
    writeBytes (plainFile, "data");
    // With a regular file as config home, no Presets folder can be created beneath it.
    const ScopedEnvironmentVariable configHome ("XDG_CONFIG_HOME", plainFile.getFullPathName().toStdString());

    EXPECT_TRUE (PresetManager::listAllPresets().empty());
    PresetManager::installFactoryPresetsIfNeeded();
    EXPECT_EQ (bytesOf (plainFile), "data");
    // Nothing was created beside the file either.
    EXPECT_EQ (everythingIn (scratch.folder()), std::vector<std::string>{"not-a-folder"});
}
