#include "support/TemporaryFolder.h"

#include <cstdlib>
#include <system_error>

TemporaryFolder::TemporaryFolder (const std::string& prefix)
{
    std::error_code error;
    const auto base = std::filesystem::temp_directory_path (error);
    if (error)
        return;
    // mkdtemp replaces the trailing Xs in place and makes the folder for this caller alone.
    auto pattern = (base / (prefix + "-XXXXXX")).string();
    if (::mkdtemp (pattern.data()) != nullptr)
        folder = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    if (folder.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all (folder, ignored);
}
