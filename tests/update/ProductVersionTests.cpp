#include "update/ProductVersion.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

// The version shown and compared is the one the project's VERSION file holds,
// not a copy typed somewhere else.
TEST (ProductVersion, IsTheTextOfTheVersionFile)
{
    const juce::File versionFile (HALVENOR_VERSION_FILE);
    ASSERT_TRUE (versionFile.existsAsFile()) << versionFile.getFullPathName();
    EXPECT_EQ (juce::String (productVersion), versionFile.loadFileAsString().trim());
}
