#pragma once

#include <filesystem>
#include <string>

// A fresh folder of its own under the system's temporary folder, removed with
// everything in it when this goes. Plain C++, for test binaries with and
// without the framework.
class TemporaryFolder
{
public:
    explicit TemporaryFolder (const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder (const TemporaryFolder&) = delete;
    TemporaryFolder& operator= (const TemporaryFolder&) = delete;

    // Empty when the folder could not be made.
    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
};
