#pragma once

#include "support/ScopedEnvironmentVariable.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// Small file helpers shared by the preset tests.
namespace PresetTestFiles
{
// Empty content makes an empty file (the framework's own call would delete it).
inline void writeBytes (const juce::File& file, const std::string& bytes)
{
    file.getParentDirectory().createDirectory();
    juce::FileOutputStream out (file);
    out.setPosition (0);
    out.truncate();
    out.write (bytes.data(), bytes.size());
}

inline std::string bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return std::string (static_cast<const char*> (block.getData()), block.getSize());
}

// Every entry directly in the folder, hidden ones and folders included,
// sorted by byte value: what a test sees when it asks "what else is there".
inline std::vector<std::string> everythingIn (const juce::File& folder)
{
    std::vector<std::string> names;
    for (const auto& child : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        names.push_back (child.getFileName().toStdString());
    std::sort (names.begin(), names.end());
    return names;
}

// Names in the folder ending in ".xml" exactly. (The framework's own
// listing would also return ".XML" files.)
inline std::vector<std::string> xmlNamesIn (const juce::File& folder)
{
    std::vector<std::string> names;
    for (const auto& name : everythingIn (folder))
        if (name.size() >= 4 && name.compare (name.size() - 4, 4, ".xml") == 0)
            names.push_back (name);
    return names;
}

// The factory presets' names in the order the bank writes them.
inline const std::vector<std::string> factoryWritingOrder{
    "Abyss",       "Arctic Storms",         "Broken Radio",    "Celestial Clouds",
    "Celestial",   "Deep Cavern",           "Drifting Nebula", "Drum Room",
    "Ducked Room", "Farewell Transmission", "Icy Aurora",      "Lush Chamber",
    "Rain Storm",  "Spectral Cathedral",    "Undertone",       "Warm Room"};

// The hand-made copy of a factory preset file. The copies are numbered in
// writing order ("factory-01.xml" is the first), so their file names stay
// plain whatever the presets are called.
inline juce::File fixture (const juce::String& presetName)
{
    const auto found =
        std::find (factoryWritingOrder.begin(), factoryWritingOrder.end(), presetName.toStdString());
    if (found == factoryWritingOrder.end())
        return {};
    const auto number = static_cast<int> (found - factoryWritingOrder.begin()) + 1;
    return juce::File (HALVENOR_PRESET_FIXTURES)
        .getChildFile ("factory-" + juce::String (number).paddedLeft ('0', 2) + ".xml");
}
} // namespace PresetTestFiles
