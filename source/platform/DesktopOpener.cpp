#include "platform/DesktopOpener.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace DesktopOpener
{
namespace
{
// Waits for the children without blocking: a look every quarter second
// while any is left. Deleted with the framework; a child still running then
// is the host's to reap.
class ChildReaper : private juce::Timer, private juce::DeletedAtShutdown
{
public:
    ~ChildReaper() override { clearSingletonInstance(); }

    void add (pid_t child)
    {
        children.push_back (child);
        if (!isTimerRunning())
            startTimer (250);
    }

    int getNumUnreaped() const { return static_cast<int> (children.size()); }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (ChildReaper)

private:
    void timerCallback() override
    {
        // Gone when it was reaped now, or when it is no longer ours to reap
        // (a host that ignores SIGCHLD has its children reaped for it).
        const auto ended = [] (pid_t child)
        {
            int status = 0;
            const auto result = ::waitpid (child, &status, WNOHANG);
            return result == child || (result < 0 && errno != EINTR);
        };
        children.erase (std::remove_if (children.begin(), children.end(), ended), children.end());
        if (children.empty())
            stopTimer();
    }

    std::vector<pid_t> children;
};

JUCE_IMPLEMENT_SINGLETON (ChildReaper)

// posix_spawn's attribute and file-action records, released in any case.
struct SpawnSetup
{
    SpawnSetup()
    {
        ready = ::posix_spawnattr_init (&attributes) == 0;
        if (!ready)
            return;
        attributesMade = true;
        ready = ::posix_spawn_file_actions_init (&actions) == 0;
        actionsMade = ready;
        ready = ready && ::posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSID) == 0;
        // The standard streams from /dev/null, and no other descriptor of the
        // host (audio devices, sockets, project files) open in the child.
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            ready = ready &&
                    ::posix_spawn_file_actions_addopen (&actions, stream, "/dev/null",
                                                        stream == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0) == 0;
        ready = ready && ::posix_spawn_file_actions_addclosefrom_np (&actions, STDERR_FILENO + 1) == 0;
    }

    ~SpawnSetup()
    {
        if (actionsMade)
            ::posix_spawn_file_actions_destroy (&actions);
        if (attributesMade)
            ::posix_spawnattr_destroy (&attributes);
    }

    SpawnSetup (const SpawnSetup&) = delete;
    SpawnSetup& operator= (const SpawnSetup&) = delete;

    posix_spawnattr_t attributes{};
    posix_spawn_file_actions_t actions{};
    bool attributesMade = false;
    bool actionsMade = false;
    bool ready = false;
};
} // namespace

std::optional<int> open (const juce::String& target)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (target.isEmpty() || target.startsWithChar ('-'))
        return std::nullopt;

    const SpawnSetup setup;
    if (!setup.ready)
        return std::nullopt;

    // Both texts outlive the spawn; the vector is what the child's main sees.
    const juce::String name (program);
    char* const argv[] = {const_cast<char*> (name.toRawUTF8()), const_cast<char*> (target.toRawUTF8()),
                          nullptr};
    pid_t child = 0;
    if (::posix_spawnp (&child, program, &setup.actions, &setup.attributes, argv, environ) != 0)
        return std::nullopt;

    ChildReaper::getInstance()->add (child);
    return static_cast<int> (child);
}

std::optional<int> open (const juce::File& location)
{
    const auto path = location.getFullPathName();
    // The framework's files are absolute: the path starts with '/', never '-'.
    jassert (juce::File::isAbsolutePath (path));
    if (!juce::File::isAbsolutePath (path))
        return std::nullopt;
    return open (path);
}

std::optional<int> open (const juce::URL& link)
{
    return open (link.toString (true));
}

int getNumUnreaped()
{
    auto* reaper = ChildReaper::getInstanceWithoutCreating();
    return reaper != nullptr ? reaper->getNumUnreaped() : 0;
}
} // namespace DesktopOpener
