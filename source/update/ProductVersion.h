#pragma once

// The version of this build, as the info window shows it and as update checks
// compare it with the feed.
inline constexpr const char* productVersion = "1.0.0";
