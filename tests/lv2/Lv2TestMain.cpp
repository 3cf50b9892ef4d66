#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The plug-in writes its factory presets when an instance is created: keep
// that inside a temporary folder for the whole run.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    std::string folder = (std::filesystem::temp_directory_path() / "halvenor-lv2-XXXXXX").string();
    if (::mkdtemp (folder.data()) == nullptr)
        return 1;
    ::setenv ("XDG_CONFIG_HOME", folder.c_str(), 1);
    const auto result = RUN_ALL_TESTS();
    std::filesystem::remove_all (folder);
    return result;
}
