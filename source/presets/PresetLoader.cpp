#include "presets/PresetLoader.h"

#include "plugin/StateXml.h"

namespace PresetLoader
{
namespace
{
// A preset file is a few kilobytes; anything far larger is not one, and
// reading it whole on the message thread would stall the window.
constexpr juce::int64 maxFileBytes = 1 << 20;
} // namespace

bool loadPresetFile (const juce::File& file, juce::AudioProcessorValueTreeState& parameters)
{
    if (!file.existsAsFile() || file.getSize() > maxFileBytes)
        return false;
    auto xml = StateXml::parse (file.loadFileAsString());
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
