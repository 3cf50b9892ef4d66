#pragma once

// The version of this build, as the info window shows it and as update checks
// compare it with the feed. The build hands it in from the project's VERSION
// file, the one place the version is kept.
inline constexpr const char* productVersion = HALVENOR_PRODUCT_VERSION;
