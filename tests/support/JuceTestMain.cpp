#include "support/TestEnvironment.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>

// Every test binary that touches the framework runs inside one initialised
// framework and with its configuration folder redirected for the whole run;
// tests that need a clean folder of their own make one on top of it.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    // Editors created by tests never reach out to the network; the update
    // check's own tests point it at a local server explicitly.
    ::setenv ("HALVENOR_UPDATE_FEED", "off", 0);
    const juce::ScopedJuceInitialiser_GUI framework;
    const ScopedConfigHome configHome;
    const auto result = RUN_ALL_TESTS();
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
