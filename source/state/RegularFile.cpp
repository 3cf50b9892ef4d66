#include "state/RegularFile.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile
{
namespace
{
class Descriptor
{
public:
    explicit Descriptor (int descriptor)
        : fd (descriptor)
    {
    }
    ~Descriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }
    Descriptor (const Descriptor&) = delete;
    Descriptor& operator= (const Descriptor&) = delete;

    const int fd;
};
} // namespace

bool read (const juce::File& file, std::size_t maxBytes, juce::MemoryBlock& contents)
{
    // Without O_NONBLOCK the open of a pipe would wait for a writer; without
    // O_NOCTTY a terminal device could become the host's controlling terminal.
    const Descriptor in (
        ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info;
    if (in.fd < 0 || ::fstat (in.fd, &info) != 0 || !S_ISREG (info.st_mode) || info.st_size < 0 ||
        static_cast<std::size_t> (info.st_size) > maxBytes)
        return false;

    // The size is where reading starts, not a promise: a file can grow, and
    // some (in /proc, say) report none. One byte more than allowed tells a
    // file that is too long.
    const auto limit = maxBytes + 1;
    juce::MemoryBlock buffer (std::min (static_cast<std::size_t> (info.st_size) + 1, limit));
    std::size_t total = 0;
    while (total < limit)
    {
        if (total == buffer.getSize())
            buffer.setSize (std::min (buffer.getSize() * 2, limit));
        const auto got =
            ::read (in.fd, static_cast<char*> (buffer.getData()) + total, buffer.getSize() - total);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        total += static_cast<std::size_t> (got);
    }
    if (total > maxBytes)
        return false;
    buffer.setSize (total);
    contents = std::move (buffer);
    return true;
}

std::vector<juce::String> namesEndingIn (const juce::File& folder, std::string_view suffix)
{
    std::vector<juce::String> names;
    auto* directory = ::opendir (folder.getFullPathName().toRawUTF8());
    if (directory == nullptr)
        return names;
    const int directoryFd = ::dirfd (directory);
    while (const auto* entry = ::readdir (directory))
    {
        const std::string_view name (entry->d_name);
        if (name.size() < suffix.size() || name.substr (name.size() - suffix.size()) != suffix)
            continue;
        if (entry->d_type != DT_REG)
        {
            struct stat info;
            if ((entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) ||
                ::fstatat (directoryFd, entry->d_name, &info, 0) != 0 || !S_ISREG (info.st_mode))
                continue;
        }
        names.push_back (juce::String (juce::CharPointer_UTF8 (entry->d_name)));
    }
    ::closedir (directory);
    return names;
}
} // namespace RegularFile
