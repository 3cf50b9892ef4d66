#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Knows where preset files live, lists them, installs the factory bank and
// moves presets left in the top folder by the older flat layout into "User".
// Keeps no state: every call looks at the file system afresh, and every
// failure is silent and leaves the files as they were.
class PresetManager
{
public:
    struct Entry
    {
        juce::String name; // file name without ".xml", shown to the user
        juce::File file;
        bool isFactory = false;
    };

    // "XDG_CONFIG_HOME" (or "~/.config") / "TRNW" / "Halvenor" / "Presets".
    // Each getter creates its folder (and the missing parents) when absent.
    static juce::File getPresetsFolder();
    static juce::File getUserPresetsFolder();
    static juce::File getFactoryPresetsFolder();

    // Factory presets, then user presets, each in natural, case-insensitive
    // name order. Only files named "*.xml" (case-sensitive) count; the files
    // are not read. A folder that is missing or unreadable lists nothing.
    static std::vector<Entry> listAllPresets();

    // Moves loose files from the presets folder into "User", then writes the
    // factory bank if "Factory" holds no XML file at all. Never replaces an
    // existing file: deleting some factory files keeps them deleted, a changed
    // factory file stays changed.
    static void installFactoryPresetsIfNeeded();

private:
    PresetManager() = delete;
};
