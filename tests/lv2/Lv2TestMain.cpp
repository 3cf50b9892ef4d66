#include "support/ScopedEnvironmentVariable.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

// The plug-in writes its factory presets when an instance is created: keep
// that inside a temporary folder for the whole run.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const TemporaryFolder configHome ("halvenor-lv2");
    if (configHome.path().empty())
        return 1;
    const ScopedEnvironmentVariable variable ("XDG_CONFIG_HOME", configHome.path().string());
    return RUN_ALL_TESTS();
}
