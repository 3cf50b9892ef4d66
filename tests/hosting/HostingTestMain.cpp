#include "support/ScopedEnvironmentVariable.h"
#include "support/TemporaryFolder.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// After the test framework: Xlib defines macros (None, Bool) that clash with it.
#include <X11/Xlib.h>

namespace
{
// Without a window manager (the virtual display of the tests) some of the
// window-manager atoms the framework uses do not exist, and window property
// calls with them fail harmlessly; Xlib's default handler would end the
// process. A real desktop has them.
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

// The hosted plug-in writes its factory presets when it is created: keep that
// inside a temporary folder for the whole run. The home folder is a fresh one
// too, so that a copy installed in ~/.lv2 cannot stand in for the built
// bundle under the same URI.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    ::setenv ("HALVENOR_UPDATE_FEED", "off", 0);
    const TemporaryFolder scratch ("halvenor-hosting");
    if (scratch.path().empty())
        return 1;
    const auto configHome = scratch.path() / "config";
    const auto home = scratch.path() / "home";
    std::filesystem::create_directories (configHome);
    std::filesystem::create_directories (home);
    const ScopedEnvironmentVariable configVariable ("XDG_CONFIG_HOME", configHome.string());
    const ScopedEnvironmentVariable homeVariable ("HOME", home.string());
    XSetErrorHandler (ignoreXError);
    const juce::ScopedJuceInitialiser_GUI framework;
    return RUN_ALL_TESTS();
}
