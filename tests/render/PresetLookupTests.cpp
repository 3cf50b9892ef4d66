/*
 * Tests PresetLookup against real factory and user preset folders. The configHome member is
 * constructed before SetUp runs, and SetUp installs the factory presets. userPreset writes a
 * minimal XML preset into the user folder. find resolves a shown name to a file, prefers the user
 * preset when both folders hold the name unless a "Factory/" or "User/" prefix is given, and
 * returns an empty file with an error and suggestions when nothing matches.
 */
#include "presets/PresetManager.h"
#include "render/PresetLookup.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
class PresetLookupTest : public ::testing::Test
{
protected:
    void SetUp() override { PresetManager::installFactoryPresetsIfNeeded(); }

    juce::File userPreset (const juce::String& name)
    {
        const auto file = PresetManager::getUserPresetsFolder().getChildFile (name + ".xml");
        // The content only needs to exist as a preset file; the tests compare paths, not parameter
        // values.
        file.replaceWithText ("<STATE><PARAM id=\"drywet\" value=\"0.25\"/></STATE>");
        return file;
    }

    ScopedConfigHome configHome;
};
} // namespace

TEST_F (PresetLookupTest, FindsFactoryAndUserPresetsByTheirShownNames)
{
    const auto factory = PresetLookup::find ("Celestial Clouds");
    EXPECT_EQ (factory.file, PresetManager::getFactoryPresetsFolder().getChildFile ("Celestial Clouds.xml"));
    const auto mine = userPreset ("Pad 2");
    EXPECT_EQ (PresetLookup::find ("Pad 2").file, mine);
}

TEST_F (PresetLookupTest, TheUserPresetWinsANameBothFoldersHoldUnlessAFolderIsNamed)
{
    const auto mine = userPreset ("Abyss");
    // "Abyss" now exists in both folders, and the plain name resolves to the user copy.
    EXPECT_EQ (PresetLookup::find ("Abyss").file, mine);
    EXPECT_EQ (PresetLookup::find ("User/Abyss").file, mine);
    EXPECT_EQ (PresetLookup::find ("Factory/Abyss").file,
               PresetManager::getFactoryPresetsFolder().getChildFile ("Abyss.xml"));
    EXPECT_TRUE (
        PresetLookup::listing().contains ("Abyss  (a user preset has this name: use \"Factory/Abyss\")"));
}

TEST_F (PresetLookupTest, AnUnknownNameSaysWhatExists)
{
    // Matching is case-sensitive: "abyss" fails, but the error suggests "Abyss" and lists existing
    // names such as "Warm Room".
    const auto missing = PresetLookup::find ("abyss");
    EXPECT_EQ (missing.file, juce::File());
    EXPECT_TRUE (missing.error.contains ("no preset named \"abyss\"")) << missing.error;
    EXPECT_TRUE (missing.error.contains ("did you mean \"Abyss\"")) << missing.error;
    EXPECT_TRUE (missing.error.contains ("Warm Room")) << missing.error;
    // The folder prefix restricts the search to that folder, so a factory-only name is not found
    // under "User/".
    EXPECT_EQ (PresetLookup::find ("User/Celestial").file, juce::File());
}

TEST_F (PresetLookupTest, TheListingShowsBothFoldersInTheBrowsersOrder)
{
    userPreset ("Pad 10");
    userPreset ("pad 2");
    const auto listing = PresetLookup::listing();
    // The listing is sorted with case ignored and numbers compared by value ("pad 2" before "Pad
    // 10"), a shorter name comes before a longer name that starts with it, and the user presets
    // follow their own heading.
    EXPECT_LT (listing.indexOf ("Abyss"), listing.indexOf ("Arctic Storms"));
    EXPECT_LT (listing.indexOf ("Celestial\n"), listing.indexOf ("Celestial Clouds"));
    EXPECT_LT (listing.indexOf ("User presets"), listing.indexOf ("pad 2"));
    EXPECT_LT (listing.indexOf ("pad 2"), listing.indexOf ("Pad 10"));
}
