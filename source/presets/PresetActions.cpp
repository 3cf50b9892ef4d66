/*
 * Carries out the preset browser's file actions as free functions on files and parameters. The
 * atomic writes and the moves that never replace a file are left to PresetFile, and the XML
 * conversion to StateXml.
 */
#include "presets/PresetActions.h"

#include "presets/PresetFile.h"
#include "state/StateXml.h"

namespace PresetActions
{
bool isAcceptableName (const juce::String& name)
{
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    for (auto p = name.getCharPointer(); !p.isEmpty(); ++p)
    {
        const auto c = *p;
        // Any character below 0x20 (the control characters) or 0x7f (DEL), or any separator,
        // rejects the whole name.
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

bool isUserPreset (const juce::File& file, const juce::File& userFolder)
{
    // Only the direct parent counts, so a file in a subfolder of the user folder is not a user
    // preset.
    return file.getParentDirectory() == userFolder;
}

RenameResult renameUserPreset (const juce::File& file, const juce::String& typedName,
                               const juce::File& userFolder)
{
    const auto name = typedName.trim();
    if (!isUserPreset (file, userFolder) || !isAcceptableName (name))
        return {};

    const auto target = PresetFile::entryIn (userFolder, name + ".xml");
    // For the same path, nothing is moved, and the rename is reported as succeeded only if the
    // file still exists.
    if (target == file)
        return {file.existsAsFile(), file, name};
    // targetExists and failed both return the default result, with succeeded false.
    if (PresetFile::moveWithoutReplacing (file, target) != PresetFile::MoveResult::moved)
        return {};
    return {true, target, name};
}

bool deleteUserPreset (const juce::File& file, const juce::File& userFolder)
{
    return isUserPreset (file, userFolder) && file.existsAsFile() && file.deleteFile();
}

juce::File saveTargetFor (const juce::File& chosen)
{
    return chosen.getFileExtension().isEmpty() ? chosen.withFileExtension ("xml") : chosen;
}

bool writePreset (juce::AudioProcessorValueTreeState& parameters, const juce::File& target)
{
    const auto xml = StateXml::fromParameters (parameters);
    return xml != nullptr && PresetFile::writeAtomically (*xml, target);
}

void resetToDefaults (juce::AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
}

juce::File folderToShow (const juce::File& presetsFolder)
{
    if (presetsFolder.isDirectory())
        return presetsFolder;
    const auto parent = presetsFolder.getParentDirectory();
    return parent.isDirectory() ? parent : juce::File();
}
} // namespace PresetActions
