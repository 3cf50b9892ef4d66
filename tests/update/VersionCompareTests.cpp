#include "update/ProductVersion.h"
#include "update/VersionCompare.h"

#include <gtest/gtest.h>

namespace
{
struct VersionCase
{
    const char* remote;
    const char* local;
    bool newer;
};

const VersionCase versionCases[] = {
    {"1.0.1", "1.0.0", true},
    {"1.0.0", "1.0.0", false},
    {"1.0", "1.0.0", false},
    {"0.9.9", "1.0.0", false},
    // Parts are numbers, not text.
    {"1.0.10", "1.0.9", true},
    {"1.0.9", "1.0.10", false},
    {"1.010", "1.9", true},
    {"2", "1.9.9", true},
    {"1.9.9", "2", false},
    // Text after a part's digits is ignored.
    {"1.1-beta", "1.0.0", true},
    {"1.0.0-rc1", "1.0.0", false},
    {"v2.0", "1.0.0", false},
    // Empty parts read as 0; missing trailing parts too.
    {"1..1", "1.0.0", true},
    {"1..0", "1.0.0", false},
    {"1.0.", "1.0.0", false},
    {".1", "0.0.9", true},
    {"", "0", false},
    {"1", "", true},
    {"1.0.0.1", "1.0.0", true},
    {"1.0.0.0", "1.0", false},
    // Leading white space and a sign are read.
    {" 1.0. 2", "1.0.1", true},
    {"+1.0.1", "1.0.0", true},
    {"1.-1", "1.0", false},
    {"-0.1", "0.0", true},
    // Parts longer than any integer type still compare exactly.
    {"1.99999999999999999999999", "1.99999999999999999999998", true},
    {"1.99999999999999999999998", "1.99999999999999999999999", false},
    {"100000000000000000000", "99999999999999999999", true},
};
} // namespace

TEST (VersionCompare, FollowsTheReleaseNumberRules)
{
    for (const auto& c : versionCases)
        EXPECT_EQ (isNewerVersion (c.remote, c.local), c.newer)
            << '"' << c.remote << "\" vs \"" << c.local << '"';
}

TEST (VersionCompare, ProductVersionIsTheBuildVersion)
{
    EXPECT_STREQ (productVersion, JucePlugin_VersionString);
}
