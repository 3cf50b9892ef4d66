/*
 * Tests first-start installation of the factory bank and the migration of loose presets, each
 * inside a scoped config home whose presets folder holds Factory and User subfolders.
 * installFactoryPresetsIfNeeded is the only entry point. It writes the sixteen bank files byte for
 * byte when the Factory folder has no .xml file and leaves them alone once one exists. It also
 * moves loose lowercase .xml files from the presets folder into User, never losing either copy
 * when a name is taken. Folder listings, fixtures and byte reads come from the PresetTestFiles
 * helpers.
 */
#include "presets/PresetManager.h"

#include "plugin/presets/PresetTestFiles.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace PresetTestFiles;
using Names = std::vector<std::string>;

namespace
{
// The bank in natural name order, as a listing shows it.
const Names bankNames{
    "Abyss",       "Arctic Storms",   "Broken Radio", "Celestial",          "Celestial Clouds",
    "Deep Cavern", "Drifting Nebula", "Drum Room",    "Ducked Room",        "Farewell Transmission",
    "Icy Aurora",  "Lush Chamber",    "Rain Storm",   "Spectral Cathedral", "Undertone",
    "Warm Room"};

// Appends .xml and sorts by bytes, so the result can be compared with a sorted folder listing. For
// example, "Celestial Clouds.xml" sorts before "Celestial.xml" because a space comes before a dot,
// which is the reverse of the order in bankNames.
Names withXml (const Names& names)
{
    Names files;
    for (const auto& name : names)
        files.push_back (name + ".xml");
    std::sort (files.begin(), files.end());
    return files;
}

juce::File presetsFolder (const ScopedConfigHome& home)
{
    // The presets folder sits at a fixed relative path under the scoped home; every test here
    // works below it.
    return home.folder().getChildFile ("TRNW/Halvenor/Presets");
}
} // namespace

TEST (FactoryInstall, FirstStartWritesExactlyTheSixteenFilesByteForByte)
{
    const ScopedConfigHome home;
    PresetManager::installFactoryPresetsIfNeeded();

    const auto factory = presetsFolder (home).getChildFile ("Factory");
    // Installation creates the Factory folder and an empty User folder, and nothing else at the
    // presets level.
    EXPECT_EQ (everythingIn (presetsFolder (home)), (Names{"Factory", "User"}));
    EXPECT_TRUE (everythingIn (presetsFolder (home).getChildFile ("User")).empty());
    // ASSERT, because the byte comparisons below would mislead if the listing were already wrong,
    // for instance with a leftover temporary sibling.
    ASSERT_EQ (everythingIn (factory), withXml (bankNames)); // no temporary file left behind

    // The fixtures were written by hand from the bank's tables.
    for (const auto& name : bankNames)
    {
        const auto expected = bytesOf (fixture (name));
        // An empty fixture would let a missing fixture compare equal to an empty output, so it is
        // refused first.
        ASSERT_FALSE (expected.empty()) << name;
        EXPECT_EQ (bytesOf (factory.getChildFile (name + ".xml")), expected) << name;
    }

    Names listed;
    for (const auto& entry : PresetManager::listAllPresets())
    {
        // Right after installation every listed preset comes from the factory folder.
        // listAllPresets returns them in the natural order of bankNames, not the byte order of
        // withXml.
        EXPECT_TRUE (entry.isFactory);
        listed.push_back (entry.name.toStdString());
    }
    EXPECT_EQ (listed, bankNames);
}

TEST (FactoryInstall, AnyXmlFileInTheFactoryFolderBlocksInstallation)
{
    // Each stray name gets a fresh home, including a hidden name and one that matches a bank file.
    // Any single .xml file blocks the whole install, and its contents stay as written.
    for (const auto* stray : {"Stray.xml", ".hidden.xml", "Abyss.xml"})
    {
        const ScopedConfigHome home;
        const auto factory = presetsFolder (home).getChildFile ("Factory");
        writeBytes (factory.getChildFile (stray), "changed by the user");
        PresetManager::installFactoryPresetsIfNeeded();
        EXPECT_EQ (everythingIn (factory), Names{stray});
        EXPECT_EQ (bytesOf (factory.getChildFile (stray)), "changed by the user");
    }
}

TEST (FactoryInstall, OtherFilesDoNotBlockAndDeletingAllFactoryFilesBringsTheBankBack)
{
    const ScopedConfigHome home;
    const auto factory = presetsFolder (home).getChildFile ("Factory");
    writeBytes (factory.getChildFile ("readme.txt"), "notes");
    // An uppercase .XML extension does not count as a preset file, so the folder still reads as
    // empty and all sixteen presets are installed beside it.
    writeBytes (factory.getChildFile ("Upper.XML"), "<STATE/>");
    PresetManager::installFactoryPresetsIfNeeded();
    EXPECT_EQ (xmlNamesIn (factory).size(), 16u);

    // Some deleted: they stay deleted.
    factory.getChildFile ("Abyss.xml").deleteFile();
    factory.getChildFile ("Undertone.xml").deleteFile();
    // With fourteen of sixteen present the folder is not empty, so the deleted presets are not
    // restored.
    PresetManager::installFactoryPresetsIfNeeded();
    EXPECT_EQ (xmlNamesIn (factory).size(), 14u);

    // All deleted: the whole bank comes back, the other files untouched.
    for (const auto& name : xmlNamesIn (factory))
        factory.getChildFile (name).deleteFile();
    // Only when no .xml file remains does the bank come back; readme.txt and Upper.XML survive the
    // reinstall.
    PresetManager::installFactoryPresetsIfNeeded();
    EXPECT_EQ (xmlNamesIn (factory).size(), 16u);
    EXPECT_EQ (bytesOf (factory.getChildFile ("readme.txt")), "notes");
    EXPECT_EQ (bytesOf (factory.getChildFile ("Upper.XML")), "<STATE/>");
}

TEST (PresetMigration, ALooseFileMovesIntoUserAndOtherExtensionsStay)
{
    const ScopedConfigHome home;
    const auto presets = presetsFolder (home);
    writeBytes (presets.getChildFile ("Old.xml"), "old preset");
    writeBytes (presets.getChildFile ("Notes.txt"), "notes");
    writeBytes (presets.getChildFile ("Loud.XML"), "upper");

    // Only Old.xml moves; Loud.XML and Notes.txt stay loose beside the new Factory and User
    // folders.
    PresetManager::installFactoryPresetsIfNeeded();
    EXPECT_EQ (everythingIn (presets.getChildFile ("User")), Names{"Old.xml"});
    EXPECT_EQ (bytesOf (presets.getChildFile ("User/Old.xml")), "old preset");
    EXPECT_EQ (everythingIn (presets), (Names{"Factory", "Loud.XML", "Notes.txt", "User"}));
}

TEST (PresetMigration, ANameTakenInUserNeverCostsEitherCopy)
{
    struct Case
    {
        const char* description;
        std::string loose;
        Names takenInUser; // each holds "user copy"
        Names expectedUserFiles;
        const char* whereTheLooseCopyEnds; // nullptr: deleted as a duplicate
    };
    // An identical copy already in User means the loose file is deleted as a duplicate. Different
    // contents go to the first free "Old (n).xml", counting from 2. The same length with one
    // changed byte still counts as different, so copies are compared by bytes, not size.
    const Case cases[] = {
        {"identical copy", "user copy", {"Old.xml"}, {"Old.xml"}, nullptr},
        {"different copy", "loose copy", {"Old.xml"}, {"Old (2).xml", "Old.xml"}, "Old (2).xml"},
        {"different, (2) taken",
         "loose copy",
         {"Old.xml", "Old (2).xml"},
         {"Old (2).xml", "Old (3).xml", "Old.xml"},
         "Old (3).xml"},
        {"same size, other bytes", "user cop!", {"Old.xml"}, {"Old (2).xml", "Old.xml"}, "Old (2).xml"},
    };
    for (const auto& c : cases)
    {
        const ScopedConfigHome home;
        const auto presets = presetsFolder (home);
        writeBytes (presets.getChildFile ("Old.xml"), c.loose);
        for (const auto& name : c.takenInUser)
            writeBytes (presets.getChildFile ("User").getChildFile (name), "user copy");

        PresetManager::installFactoryPresetsIfNeeded();
        // In every case the loose file leaves the presets folder, whether it was moved or deleted.
        EXPECT_FALSE (presets.getChildFile ("Old.xml").exists()) << c.description;
        EXPECT_EQ (everythingIn (presets.getChildFile ("User")), c.expectedUserFiles) << c.description;
        // Files that already held a name in User keep their contents, so migration never
        // overwrites.
        for (const auto& name : c.takenInUser)
            EXPECT_EQ (bytesOf (presets.getChildFile ("User").getChildFile (name)), "user copy")
                << c.description;
        if (c.whereTheLooseCopyEnds != nullptr)
        {
            EXPECT_EQ (bytesOf (presets.getChildFile ("User").getChildFile (c.whereTheLooseCopyEnds)),
                       c.loose)
                << c.description;
        }
    }
}
