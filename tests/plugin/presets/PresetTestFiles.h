#pragma once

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

// The hand-made copy of a factory preset file.
inline juce::File fixture (const juce::String& presetName)
{
    return juce::File (HALVENOR_PRESET_FIXTURES).getChildFile (presetName + ".xml");
}

// Sets (or, with no value, removes) an environment variable for as long as
// it lives.
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable (const char* variableName, std::optional<std::string> value)
        : name (variableName)
    {
        if (const char* old = std::getenv (name))
            previous = old;
        if (value)
            ::setenv (name, value->c_str(), 1);
        else
            ::unsetenv (name);
    }

    ~ScopedEnvironmentVariable()
    {
        if (previous)
            ::setenv (name, previous->c_str(), 1);
        else
            ::unsetenv (name);
    }

    ScopedEnvironmentVariable (const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator= (const ScopedEnvironmentVariable&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};
} // namespace PresetTestFiles
