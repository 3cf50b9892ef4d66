#pragma once

// The version of this build, as the info window shows it and as update checks
// compare it with the feed. The build writes it from the project's VERSION
// file, the one place the version is kept (see ProductVersion.cpp.in).
extern const char* const productVersion;
