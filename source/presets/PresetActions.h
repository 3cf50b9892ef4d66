#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The file work behind the preset browser's buttons and menus. Plain
// functions on files and parameters, no windows: each either does all of its
// job or leaves every file as it was.
namespace PresetActions
{
// True for a name a preset file may take in the user folder: not empty, no
// path separator ("/" or "\"), no control character, and not "." or "..".
// The name is used as typed; trimming is the caller's business.
bool isAcceptableName (const juce::String& name);

// True when `file` sits directly in `userFolder` (the only presets the user
// may rename or delete).
bool isUserPreset (const juce::File& file, const juce::File& userFolder);

struct RenameResult
{
    bool succeeded = false;
    juce::File file;   // where the preset is now
    juce::String name; // its name now (the trimmed typed name)
};

// Renames a user preset to `typedName` trimmed of surrounding white space,
// plus ".xml". Renaming to its own name succeeds without touching the file.
// Fails for a file outside the user folder, a name `isAcceptableName`
// refuses, a target that exists (it is never replaced, not even by a file
// appearing at the same moment) and a failed move.
RenameResult renameUserPreset (const juce::File& file, const juce::String& typedName,
                               const juce::File& userFolder);

// Deletes a user preset file; false (and nothing deleted) for anything else.
bool deleteUserPreset (const juce::File& file, const juce::File& userFolder);

// The file Save As writes for a chosen path: ".xml" appended when the name
// has no extension at all; any other extension is kept as it is.
juce::File saveTargetFor (const juce::File& chosen);

// Writes the parameters' current values as a preset file, replacing an
// existing file in one step. False leaves `target` exactly as it was.
bool writePreset (juce::AudioProcessorValueTreeState& parameters, const juce::File& target);

// Sets every parameter to its default, in the processor's parameter order,
// telling the host and the listeners.
void resetToDefaults (juce::AudioProcessor& processor);

// The folder to show in the file manager: the presets folder, or its parent
// when the presets folder is not a folder; nothing when neither exists.
juce::File folderToShow (const juce::File& presetsFolder);
} // namespace PresetActions
