#include "presets/PresetManager.h"

#include "presets/FactoryPresets.h"
#include "presets/PresetFile.h"
#include "presets/PresetMigration.h"
#include "state/RegularFile.h"
#include "state/StateXml.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// The per-user configuration folder. The framework's own lookup never reads
// the variable, so it is read here; relative or empty values are ignored, as
// the desktop conventions ask.
juce::File configurationFolder()
{
    if (const char* configHome = std::getenv ("XDG_CONFIG_HOME"))
        if (const auto path = juce::String::fromUTF8 (configHome); path.startsWithChar ('/'))
            return juce::File (path);
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
}

juce::File createdIfMissing (const juce::File& folder)
{
    if (!folder.isDirectory())
        folder.createDirectory();
    return folder;
}

// Regular files directly in the folder whose names end in ".xml" exactly
// (the framework's listing would ignore case); hidden files count. Pipes,
// devices, sockets, folders and dangling links under such a name are left
// out unopened: the browser reads every listed file.
std::vector<juce::File> xmlFilesIn (const juce::File& folder)
{
    std::vector<juce::File> files;
    for (const auto& name : RegularFile::namesEndingIn (folder, ".xml"))
        files.push_back (PresetFile::entryIn (folder, name));
    return files;
}

void appendEntries (std::vector<PresetManager::Entry>& entries, const juce::File& folder, bool isFactory)
{
    auto names = RegularFile::namesEndingIn (folder, ".xml");
    for (auto& name : names)
        name = name.dropLastCharacters (4);

    // Natural order ignoring case; names that differ only in case keep a
    // fixed order rather than the directory's.
    std::sort (names.begin(), names.end(),
               [] (const juce::String& a, const juce::String& b)
               {
                   const auto natural = a.compareNatural (b, false);
                   return natural != 0 ? natural < 0 : a.compare (b) < 0;
               });

    for (const auto& name : names)
        entries.push_back ({name, PresetFile::entryIn (folder, name + ".xml"), isFactory});
}

juce::MemoryBlock factoryFileBytes (const FactoryPresets::Preset& preset)
{
    juce::XmlElement root ("STATE");
    const auto& ids = FactoryPresets::parameterOrder();
    for (size_t i = 0; i < ids.size(); ++i)
    {
        auto* param = root.createNewChildElement ("PARAM");
        param->setAttribute ("id", ids[i]);
        // Written as text so the file carries the shortest exact form.
        param->setAttribute ("value", StateXml::formatNumber (preset.values[i]));
    }
    return PresetFile::render (root);
}

// All sixteen files are first written under temporary names; only when every
// one of them is complete do they take their real names. A full disk or a
// crash during the writes therefore leaves no partial bank behind, which would
// otherwise block the next installation for good.
void writeFactoryBank (const juce::File& factoryFolder)
{
    std::vector<PresetFile::StagedFile> staged;
    staged.reserve (FactoryPresets::bank().size());
    for (const auto& preset : FactoryPresets::bank())
    {
        const auto bytes = factoryFileBytes (preset);
        staged.emplace_back (factoryFolder.getChildFile (juce::String (preset.name) + ".xml"));
        if (!staged.back().write (bytes.getData(), bytes.getSize()))
            return;
    }
    for (auto& file : staged)
        file.placeWithoutReplacing();
}
} // namespace

juce::File PresetManager::getPresetsFolder()
{
    return createdIfMissing (configurationFolder().getChildFile ("TRNW/Halvenor/Presets"));
}

juce::File PresetManager::getUserPresetsFolder()
{
    return createdIfMissing (getPresetsFolder().getChildFile ("User"));
}

juce::File PresetManager::getFactoryPresetsFolder()
{
    return createdIfMissing (getPresetsFolder().getChildFile ("Factory"));
}

std::vector<PresetManager::Entry> PresetManager::listAllPresets()
{
    std::vector<Entry> entries;
    appendEntries (entries, getFactoryPresetsFolder(), true);
    appendEntries (entries, getUserPresetsFolder(), false);
    return entries;
}

void PresetManager::installFactoryPresetsIfNeeded()
{
    const auto presetsFolder = getPresetsFolder();
    const auto factoryFolder = getFactoryPresetsFolder();
    const auto userFolder = getUserPresetsFolder();

    for (const auto& loose : xmlFilesIn (presetsFolder))
        PresetMigration::moveIntoUserFolder (loose, userFolder);

    if (xmlFilesIn (factoryFolder).empty())
        writeFactoryBank (factoryFolder);
}
