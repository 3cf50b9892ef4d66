#include "presets/PresetManager.h"

#include "plugin/presets/PresetTestFiles.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace PresetTestFiles;

// Moving presets of the older flat layout into "User" must never cost the
// only copy of one: a file is not a duplicate of itself, whichever way the
// two names reach it, and nothing is deleted when a symbolic link is
// involved.
namespace
{
bool isLink (const juce::File& file)
{
    struct stat info;
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISLNK (info.st_mode);
}

bool entryExists (const juce::File& file)
{
    struct stat info;
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0;
}

void link (const std::string& target, const juce::File& at)
{
    ASSERT_EQ (::symlink (target.c_str(), at.getFullPathName().toRawUTF8()), 0) << at.getFullPathName();
}

struct Folders
{
    juce::File presets, user;
    juce::File loose() const { return presets.getChildFile ("Old.xml"); }
    juce::File inUser() const { return user.getChildFile ("Old.xml"); }
};
} // namespace

TEST (PresetMigrationSafety, AFileReachedTwiceOrThroughALinkIsNeverDeleted)
{
    struct Case
    {
        const char* description;
        std::function<void (const Folders&)> arrange;
        bool looseStays; // the loose entry is still in the presets folder
    };
    const Case cases[] = {
        {"the name in User is a link to the loose file",
         [] (const Folders& f) { link (f.loose().getFullPathName().toStdString(), f.inUser()); }, true},
        {"the name in User is a hard link to the loose file",
         [] (const Folders& f)
         {
             ASSERT_EQ (
                 ::link (f.loose().getFullPathName().toRawUTF8(), f.inUser().getFullPathName().toRawUTF8()),
                 0);
         },
         true},
        {"the loose file is a link to the file in User",
         [] (const Folders& f)
         {
             f.loose().moveFileTo (f.inUser());
             link (f.inUser().getFullPathName().toStdString(), f.loose());
         },
         true},
        {"User is a link to the presets folder",
         [] (const Folders& f)
         {
             f.user.deleteRecursively();
             link (".", f.user);
         },
         true},
        {"the name in User is a link to another file with the same bytes",
         [] (const Folders& f)
         {
             writeBytes (f.presets.getChildFile ("elsewhere.txt"), "the only copy");
             link ("../elsewhere.txt", f.inUser());
         },
         true},
        {"control: two separate files with the same bytes",
         [] (const Folders& f) { writeBytes (f.inUser(), "the only copy"); }, false},
    };
    for (const auto& c : cases)
    {
        const ScopedConfigHome home;
        const Folders folders{PresetManager::getPresetsFolder(), PresetManager::getUserPresetsFolder()};
        writeBytes (folders.loose(), "the only copy");
        c.arrange (folders);
        if (::testing::Test::HasFatalFailure())
            return;

        PresetManager::installFactoryPresetsIfNeeded();
        EXPECT_EQ (entryExists (folders.loose()), c.looseStays) << c.description;
        EXPECT_EQ (bytesOf (folders.inUser()), "the only copy") << c.description;
        if (c.looseStays)
        {
            EXPECT_EQ (bytesOf (folders.loose()), "the only copy") << c.description;
        }
    }
}

// A loose symbolic link moves into "User" when its name is free there, as a
// loose file does, but only if it still names the same file from there: a
// relative link would break, so it stays where it works.
TEST (PresetMigrationSafety, ALooseLinkMovesOnlyIfItStillWorksFromUser)
{
    const ScopedConfigHome home;
    const auto presets = PresetManager::getPresetsFolder();
    const auto user = PresetManager::getUserPresetsFolder();
    const auto shared = home.folder().getChildFile ("Shared");
    writeBytes (shared.getChildFile ("Pad.xml"), "shared pad");
    writeBytes (presets.getChildFile ("Lead.txt"), "lead");
    link (shared.getChildFile ("Pad.xml").getFullPathName().toStdString(),
          presets.getChildFile ("Absolute.xml"));
    link ("Lead.txt", presets.getChildFile ("Relative.xml"));

    PresetManager::installFactoryPresetsIfNeeded();
    EXPECT_FALSE (entryExists (presets.getChildFile ("Absolute.xml")));
    EXPECT_TRUE (isLink (user.getChildFile ("Absolute.xml")));
    EXPECT_EQ (bytesOf (user.getChildFile ("Absolute.xml")), "shared pad");

    EXPECT_TRUE (isLink (presets.getChildFile ("Relative.xml")));
    EXPECT_EQ (bytesOf (presets.getChildFile ("Relative.xml")), "lead");
    EXPECT_FALSE (entryExists (user.getChildFile ("Relative.xml")));
    EXPECT_EQ (bytesOf (shared.getChildFile ("Pad.xml")), "shared pad");
}
