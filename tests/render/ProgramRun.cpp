/*
 * Starts the built render program (at the path HALVENOR_RENDER_PROGRAM) as a child process using
 * fork and execve. The child reads stdin from /dev/null, writes stdout and stderr to files in a
 * private scratch folder, and runs in the requested working directory with an adjusted
 * environment. wait checks every 10 ms until the child ends or the time limit passes, then loads
 * both files into a ProgramResult. The destructor kills and reaps a child that is still running
 * and deletes the scratch folder. runProgram combines construction and wait for callers that send
 * no signals.
 */
#include "ProgramRun.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
// Copies the parent's environment but leaves out the display variables, then sets XDG_CONFIG_HOME
// to the test's folder and HALVENOR_UPDATE_FEED to off.
std::vector<std::string> childEnvironment (const juce::File& configHome)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string variable (*entry);
        // An entry with no '=' gives npos, so the whole entry is taken as the name.
        const auto name = variable.substr (0, variable.find ('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "XDG_CONFIG_HOME" &&
            name != "HALVENOR_UPDATE_FEED")
            variables.push_back (variable);
    }
    variables.push_back ("XDG_CONFIG_HOME=" + configHome.getFullPathName().toStdString());
    variables.push_back ("HALVENOR_UPDATE_FEED=off");
    return variables;
}
} // namespace

RunningProgram::RunningProgram (const juce::StringArray& arguments, const juce::File& workingDirectory,
                                const juce::File& configHome)
    : scratch (juce::File::createTempFile ("halvenor-render-run"))
{
    scratch.createDirectory();
    // The paths and vectors are all built before fork, so the child only has to make system calls
    // between fork and execve.
    const auto outPath = scratch.getChildFile ("out").getFullPathName().toStdString();
    const auto errPath = scratch.getChildFile ("err").getFullPathName().toStdString();
    const auto cwd = workingDirectory.getFullPathName().toStdString();

    // argv[0] is both the program's own name and the path handed to execve.
    std::vector<std::string> argumentTexts{HALVENOR_RENDER_PROGRAM};
    for (const auto& argument : arguments)
        argumentTexts.push_back (argument.toStdString());
    std::vector<char*> argv;
    // These pointers point into argumentTexts and environment, which stay alive in the child's
    // copy of the constructor's frame until execve replaces it.
    for (auto& text : argumentTexts)
        argv.push_back (text.data());
    argv.push_back (nullptr);
    auto environment = childEnvironment (configHome);
    std::vector<char*> envp;
    for (auto& text : environment)
        envp.push_back (text.data());
    envp.push_back (nullptr);

    pid = ::fork();
    if (pid == 0)
    {
        const int out = ::open (outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open (errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int none = ::open ("/dev/null", O_RDONLY);
        // Any setup failure exits with 127, the same code as a failed execve, so the test sees
        // status 127 either way.
        if (out < 0 || err < 0 || none < 0 || ::chdir (cwd.c_str()) != 0)
            ::_exit (127);
        ::dup2 (none, 0);
        ::dup2 (out, 1);
        ::dup2 (err, 2);
        ::execve (argv[0], argv.data(), envp.data());
        ::_exit (127);
    }
}

RunningProgram::~RunningProgram()
{
    // A positive pid means wait never reaped the child; killing and then waiting keeps a zombie
    // from being left behind.
    if (pid > 0)
    {
        ::kill (pid, SIGKILL);
        ::waitpid (pid, nullptr, 0);
    }
    scratch.deleteRecursively();
}

void RunningProgram::sendSignal (int signalNumber) const
{
    if (pid > 0)
        ::kill (pid, signalNumber);
}

ProgramResult RunningProgram::wait (int timeoutSeconds)
{
    ProgramResult result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (timeoutSeconds);
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running.
    while (::waitpid (pid, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            ::kill (pid, SIGKILL);
            ::waitpid (pid, &status, 0);
            // A timed-out run keeps the default status of -1 and empty output, which RenderFixture
            // reports as a hang.
            pid = -1;
            return result;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    pid = -1;
    // A normal exit gives its exit code; a signal gives 128 plus the signal number, for example
    // SIGKILL (9) gives 137.
    result.status = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
    // Read only after the child has ended, so both files are complete.
    result.output = scratch.getChildFile ("out").loadFileAsString();
    result.errors = scratch.getChildFile ("err").loadFileAsString();
    return result;
}

ProgramResult runProgram (const juce::StringArray& arguments, const juce::File& workingDirectory,
                          const juce::File& configHome)
{
    RunningProgram program (arguments, workingDirectory, configHome);
    return program.wait();
}
