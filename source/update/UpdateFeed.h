#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// What a feed announces: the newest release, the page to download it from and
// its release notes (may be empty).
struct UpdateInfo
{
    juce::String version;
    juce::String downloadAddress;
    juce::String notes;
};

namespace UpdateFeed
{
inline constexpr const char* defaultAddress = "https://trnw.example/halvenor/latest.json";

// Replaces the default address; "off" switches the check off.
inline constexpr const char* environmentVariable = "HALVENOR_UPDATE_FEED";

// A feed is a few hundred bytes; a longer body is not a feed and is dropped
// without being read further.
inline constexpr int maxBodyBytes = 64 * 1024;

// The feed address for the variable's value (nullptr when it is not set):
// unset or blank gives the default; "off" (any letter case) gives none, and so
// does anything that is not an http or https address, so that a mistyped
// value never sends requests anywhere unexpected.
std::optional<juce::URL> resolveAddress (const char* environmentValue);
std::optional<juce::URL> addressFromEnvironment();

// Reads a feed body: a JSON object with "version", "url" and optional "notes"
// (see FeedObjectReader). Strings are taken as they are and numbers as
// written; anything else, a body that is not one object, nesting deeper than
// FeedObjectReader::maxDepth, or an empty "version" or "url" gives nothing.
std::optional<UpdateInfo> parse (const juce::String& body);
} // namespace UpdateFeed
