#include "presets/PresetLoader.h"

#include "state/StateXml.h"

namespace PresetLoader
{
bool loadPresetFile (const juce::File& file, juce::AudioProcessorValueTreeState& parameters)
{
    auto xml = StateXml::parseFile (file);
    if (xml == nullptr)
        return false;
    const auto treeType = parameters.state.getType().toString();
    if (!xml->getTagName().equalsIgnoreCase (treeType))
        return false;

    // The same preparation as a session restore, so that a file can neither
    // inject a non-finite value nor reset parameters it does not mention.
    StateXml::restoreInto (*xml, parameters);
    return true;
}
} // namespace PresetLoader
