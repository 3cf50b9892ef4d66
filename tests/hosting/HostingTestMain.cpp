#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>

// The hosted plug-in writes its factory presets when it is created: keep that
// inside a temporary folder for the whole run.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    ::setenv ("HALVENOR_UPDATE_FEED", "off", 0);
    const juce::ScopedJuceInitialiser_GUI framework;
    const auto configHome = juce::File::createTempFile ("halvenor-hosting");
    configHome.createDirectory();
    ::setenv ("XDG_CONFIG_HOME", configHome.getFullPathName().toRawUTF8(), 1);
    const auto result = RUN_ALL_TESTS();
    configHome.deleteRecursively();
    return result;
}
