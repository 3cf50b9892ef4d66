#include "presets/PresetFile.h"

#include "state/RegularFile.h"
#include "state/SafeXmlReader.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace PresetFile
{
namespace
{
const char* pathOf (const juce::File& file)
{
    return file.getFullPathName().toRawUTF8();
}

// Any directory entry counts, a dangling symbolic link included: its name is
// taken just the same.
bool nameIsTaken (const juce::File& file)
{
    struct stat info;
    return ::lstat (pathOf (file), &info) == 0;
}

bool writeAll (int fd, const char* data, size_t numBytes)
{
    while (numBytes > 0)
    {
        const auto written = ::write (fd, data, numBytes);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        numBytes -= static_cast<size_t> (written);
    }
    return true;
}

// Unique within the process by the counter, across processes by the id; the
// exclusive create below settles any remaining collision. The name is cut
// short so that a preset name near the file system's limit still gets one.
juce::String temporaryNameFor (const juce::File& destination)
{
    static std::atomic<unsigned> counter{0};
    return "." + destination.getFileName().substring (0, 48) + ".tmp-" +
           juce::String::toHexString (static_cast<int> (::getpid())) + "-" +
           juce::String::toHexString (static_cast<int> (counter.fetch_add (1)));
}

// Renames without ever replacing: 0 on success, otherwise the reason as an
// errno value (EEXIST when the name is taken, EXDEV across file systems).
int renameOrError (const juce::File& from, const juce::File& to)
{
    if (::renameat2 (AT_FDCWD, pathOf (from), AT_FDCWD, pathOf (to), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;

    // The file system does not know the flag: a hard link never replaces either.
    if (::link (pathOf (from), pathOf (to)) == 0)
    {
        ::unlink (pathOf (from));
        return 0;
    }
    if (errno == EEXIST || errno == EXDEV || errno == ENOENT)
        return errno;

    // Nor hard links (some FAT and network file systems): there the check and
    // the rename are two steps, which is the best such a file system allows.
    if (nameIsTaken (to))
        return EEXIST;
    return ::rename (pathOf (from), pathOf (to)) == 0 ? 0 : errno;
}

MoveResult resultOf (int error)
{
    if (error == 0)
        return MoveResult::moved;
    return error == EEXIST ? MoveResult::targetExists : MoveResult::failed;
}
} // namespace

juce::MemoryBlock render (const juce::XmlElement& xml)
{
    juce::MemoryOutputStream out;
    xml.writeTo (out, juce::XmlElement::TextFormat());
    return out.getMemoryBlock();
}

StagedFile::StagedFile (juce::File destinationFile)
    : destination (std::move (destinationFile))
{
}

StagedFile::~StagedFile()
{
    discard();
}

StagedFile::StagedFile (StagedFile&& other) noexcept
    : destination (other.destination)
    , temporary (std::exchange (other.temporary, juce::File()))
{
}

void StagedFile::discard()
{
    if (temporary != juce::File())
        ::unlink (pathOf (temporary));
    temporary = juce::File();
}

bool StagedFile::write (const void* data, size_t numBytes)
{
    discard();
    const auto folder = destination.getParentDirectory();
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        const auto candidate = folder.getChildFile (temporaryNameFor (destination));
        const int fd = ::open (pathOf (candidate), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return false;

        temporary = candidate;
        // The data must be on disk before the rename makes it visible, or a
        // power cut could leave an empty file under the preset's name.
        const bool written = writeAll (fd, static_cast<const char*> (data), numBytes) && ::fsync (fd) == 0;
        const bool closed = ::close (fd) == 0;
        if (written && closed)
            return true;
        discard();
        return false;
    }
    return false;
}

bool StagedFile::replaceDestination()
{
    if (temporary == juce::File())
        return false;
    if (::rename (pathOf (temporary), pathOf (destination)) != 0)
    {
        discard();
        return false;
    }
    temporary = juce::File();
    return true;
}

MoveResult StagedFile::placeWithoutReplacing()
{
    if (temporary == juce::File())
        return MoveResult::failed;
    const auto result = resultOf (renameOrError (temporary, destination));
    if (result == MoveResult::moved)
        temporary = juce::File();
    else
        discard();
    return result;
}

bool writeAtomically (const juce::XmlElement& xml, const juce::File& target)
{
    const auto bytes = render (xml);
    StagedFile staged (target);
    return staged.write (bytes.getData(), bytes.getSize()) && staged.replaceDestination();
}

MoveResult moveWithoutReplacing (const juce::File& source, const juce::File& target)
{
    if (source == target)
        return MoveResult::targetExists;
    if (!source.existsAsFile())
        return MoveResult::failed;

    const auto error = renameOrError (source, target);
    if (error != EXDEV)
        return resultOf (error);

    // Another file system: copy under a temporary name, place the copy, and
    // only then delete the original. If that deletion fails, two copies exist.
    juce::MemoryBlock bytes;
    if (!RegularFile::read (source, SafeXmlReader::maxTextBytes, bytes))
        return MoveResult::failed;
    StagedFile copy (target);
    if (!copy.write (bytes.getData(), bytes.getSize()))
        return MoveResult::failed;
    const auto result = copy.placeWithoutReplacing();
    if (result == MoveResult::moved)
        source.deleteFile();
    return result;
}

MoveResult renameWithoutReplacing (const juce::File& source, const juce::File& target)
{
    if (source == target)
        return MoveResult::targetExists;
    return resultOf (renameOrError (source, target));
}

juce::File entryIn (const juce::File& folder, const juce::String& name)
{
    return juce::File::createFileWithoutCheckingPath (folder.getFullPathName() + "/" + name);
}
} // namespace PresetFile
