#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace PresetLoader
{
// Replaces the parameter tree's state with a preset file's tree. The file must
// exist, be at most a mebibyte, parse as XML and have a root tagged like the
// tree ("STATE", in any case); otherwise nothing changes and the result is false. The values go
// through the same checks as a restored host session: a non-finite value
// gives the parameter its default, a parameter the file does not mention
// keeps its value, and out-of-range values are clamped by the parameters.
// The preset's name is the caller's business (it is the file name).
bool loadPresetFile (const juce::File& file, juce::AudioProcessorValueTreeState& parameters);
} // namespace PresetLoader
