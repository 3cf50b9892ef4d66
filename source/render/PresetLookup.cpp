/*
 * Resolves preset names against PresetManager::listAllPresets(), reading that list afresh on each
 * call. find() honours a "Factory/" or "User/" prefix and otherwise tries user presets before
 * factory ones. On failure it builds a message with case-only near matches and up to 30 names.
 * listing() prints both groups with their folders and marks factory names that a user preset
 * shadows.
 */
#include "render/PresetLookup.h"

#include "presets/PresetManager.h"

#include <optional>

namespace PresetLookup
{
namespace
{
constexpr const char* factoryPrefix = "Factory/";
constexpr const char* userPrefix = "User/";

std::optional<juce::File> entryNamed (const std::vector<PresetManager::Entry>& entries,
                                      const juce::String& name, bool isFactory)
{
    for (const auto& entry : entries)
        if (entry.isFactory == isFactory && entry.name == name)
            return entry.file;
    return std::nullopt;
}

// Names that differ from the one asked for only in case, to suggest.
juce::StringArray sameButForCase (const std::vector<PresetManager::Entry>& entries, const juce::String& name)
{
    juce::StringArray names;
    for (const auto& entry : entries)
        if (entry.name.equalsIgnoreCase (name))
            names.addIfNotAlreadyThere (entry.name);
    return names;
}

juce::String someNames (const std::vector<PresetManager::Entry>& entries)
{
    constexpr int shown = 30;
    juce::StringArray names;
    for (const auto& entry : entries)
        names.addIfNotAlreadyThere (entry.name);
    if (names.isEmpty())
        return "there are no presets";
    // Joins at most the first 30 distinct names; with 45 names the text ends "and 15 more
    // (--list-presets)".
    auto text = "the presets are " + names.joinIntoString (", ", 0, shown);
    if (names.size() > shown)
        text << " and " << (names.size() - shown) << " more (--list-presets)";
    return text;
}
} // namespace

Found find (const juce::String& name)
{
    const auto entries = PresetManager::listAllPresets();
    std::optional<juce::File> file;
    // The prefixes are matched case-sensitively, so "factory/x" is looked up as a plain name.
    if (name.startsWith (factoryPrefix))
        file = entryNamed (entries, name.fromFirstOccurrenceOf (factoryPrefix, false, false), true);
    else if (name.startsWith (userPrefix))
        file = entryNamed (entries, name.fromFirstOccurrenceOf (userPrefix, false, false), false);
    else if (!(file = entryNamed (entries, name, false)))
        file = entryNamed (entries, name, true);
    if (file.has_value())
        return {*file, {}};

    auto error = "no preset named \"" + name + "\"";
    if (const auto similar = sameButForCase (entries, name); similar.size() > 0)
        error << " (did you mean \"" << similar.joinIntoString ("\", \"") << "\"?)";
    return {{}, error + "; " + someNames (entries)};
}

juce::String listing()
{
    const auto entries = PresetManager::listAllPresets();
    juce::String text;
    for (const bool factory : {true, false})
    {
        text << (factory ? "Factory presets" : "User presets") << " ("
             << (factory ? PresetManager::getFactoryPresetsFolder() : PresetManager::getUserPresetsFolder())
                    .getFullPathName()
             << "):\n";
        bool any = false;
        for (const auto& entry : entries)
        {
            if (entry.isFactory != factory)
                continue;
            any = true;
            text << "  " << entry.name;
            // Points out shadowed factory presets, because find() picks the user preset for a bare
            // name.
            if (factory && entryNamed (entries, entry.name, false).has_value())
                text << "  (a user preset has this name: use \"Factory/" << entry.name << "\")";
            text << "\n";
        }
        if (!any)
            text << "  (none)\n";
    }
    return text;
}
} // namespace PresetLookup
