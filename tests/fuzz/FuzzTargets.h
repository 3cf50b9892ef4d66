#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// What the fuzzers feed to the plug-in, and the checks after each input. The
// fuzz executables call one of these per input; the replay tests run them
// over the committed corpus and the inputs of past findings in every build.
namespace FuzzTargets
{
// A host's state blob, restored into a prepared processor.
void restoreState (const std::uint8_t* data, std::size_t size);

// The bytes of a preset file, loaded through the preset reader.
void loadPreset (const std::uint8_t* data, std::size_t size);

// An auxiliary processor's state: the first byte picks the noise processor
// (even) or the texturizer (odd), the rest is the blob.
void restoreAuxState (const std::uint8_t* data, std::size_t size);

// The body of an update feed's answer, read as the update check reads it.
void readFeed (const std::uint8_t* data, std::size_t size);

// Raw text through the XML reader alone: whatever it accepts keeps within
// its limits and, written again by the framework, reads back the same.
void parseXmlText (const std::uint8_t* data, std::size_t size);

// The bytes of a preset file, written to a real file and read back the way
// the browser reads a row: the regular-file reader, the XML reader and the
// row's summary.
void readPresetFile (const std::uint8_t* data, std::size_t size);

// Destroys the processors the inputs ran through (the next input makes new
// ones); for the replay tests, which must not outlive the framework with them.
void endSession();

// Called with a description when a check fails. The fuzzers abort, so that
// the input is kept; the replay tests record a test failure.
void setFailureHandler (std::function<void (const char*)> handler);

// Calls the failure handler with `what` unless `condition` holds.
void check (bool condition, const char* what);
} // namespace FuzzTargets
