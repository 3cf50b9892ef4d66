#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>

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
    const auto scratch = juce::File::createTempFile ("halvenor-hosting");
    const auto configHome = scratch.getChildFile ("config");
    const auto home = scratch.getChildFile ("home");
    configHome.createDirectory();
    home.createDirectory();
    ::setenv ("XDG_CONFIG_HOME", configHome.getFullPathName().toRawUTF8(), 1);
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    XSetErrorHandler (ignoreXError);
    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI framework;
        result = RUN_ALL_TESTS();
    }
    scratch.deleteRecursively();
    return result;
}
