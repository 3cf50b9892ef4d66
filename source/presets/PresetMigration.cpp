#include "presets/PresetMigration.h"

#include "presets/PresetFile.h"
#include "state/RegularFile.h"
#include "state/SafeXmlReader.h"

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace PresetMigration
{
namespace
{
using PresetFile::MoveResult;

// Which file a path reaches: two paths with the same identity are one file
// (hard links, or a folder that is a link to the other).
struct Identity
{
    dev_t device;
    ino_t inode;

    bool operator== (const Identity& other) const { return device == other.device && inode == other.inode; }
    bool operator!= (const Identity& other) const { return !(*this == other); }
};

const char* pathOf (const juce::File& file)
{
    return file.getFullPathName().toRawUTF8();
}

// The entry itself when it is a regular file, not a link to one.
std::optional<Identity> plainFileAt (const juce::File& file)
{
    struct stat info;
    if (::lstat (pathOf (file), &info) != 0 || !S_ISREG (info.st_mode))
        return std::nullopt;
    return Identity{info.st_dev, info.st_ino};
}

// The file a path reaches, following links.
std::optional<Identity> fileReachedBy (const juce::File& file)
{
    struct stat info;
    if (::stat (pathOf (file), &info) != 0)
        return std::nullopt;
    return Identity{info.st_dev, info.st_ino};
}

bool isSymbolicLink (const juce::File& file)
{
    struct stat info;
    return ::lstat (pathOf (file), &info) == 0 && S_ISLNK (info.st_mode);
}

// Preset-sized files only: anything larger is never taken for a duplicate.
bool sameBytes (const juce::File& a, const juce::File& b)
{
    juce::MemoryBlock first, second;
    return RegularFile::read (a, SafeXmlReader::maxTextBytes, first) &&
           RegularFile::read (b, SafeXmlReader::maxTextBytes, second) && first == second;
}

void moveLink (const juce::File& link, const juce::File& target)
{
    const auto named = fileReachedBy (link);
    if (!named || PresetFile::renameWithoutReplacing (link, target) != MoveResult::moved)
        return;
    if (fileReachedBy (target) != named)
        PresetFile::renameWithoutReplacing (target, link);
}

void moveUnderAFreeNumberedName (const juce::File& loose, const juce::File& userFolder)
{
    const auto name = loose.getFileNameWithoutExtension();
    for (int copy = 2; copy < 1000; ++copy)
    {
        const auto numbered = PresetFile::entryIn (userFolder, name + " (" + juce::String (copy) + ").xml");
        if (PresetFile::moveWithoutReplacing (loose, numbered) != MoveResult::targetExists)
            return;
    }
}
} // namespace

void moveIntoUserFolder (const juce::File& loose, const juce::File& userFolder)
{
    const auto target = PresetFile::entryIn (userFolder, loose.getFileName());
    if (isSymbolicLink (loose))
    {
        moveLink (loose, target);
        return;
    }
    if (PresetFile::moveWithoutReplacing (loose, target) != MoveResult::targetExists)
        return;

    const auto looseFile = plainFileAt (loose);
    const auto userFile = plainFileAt (target);
    if (!looseFile || !userFile || *looseFile == *userFile)
        return;
    if (!sameBytes (loose, target))
    {
        moveUnderAFreeNumberedName (loose, userFolder);
        return;
    }
    // Deleted only while it is still the file just compared.
    if (plainFileAt (loose) == looseFile)
        ::unlink (pathOf (loose));
}
} // namespace PresetMigration
