#include "plugin/PluginProcessor.h"
#include "state/StateXml.h"

#include <algorithm>
#include <cmath>

void VelmoraAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto xml = StateXml::fromParameters (parameters);
    if (xml == nullptr)
        return;
    xml->setAttribute ("presetName", getPresetName());
    xml->setAttribute ("clouds", StateXml::formatNumber (static_cast<double> (clouds.load())));
    copyXmlToBinary (*xml, destData);
}

// Damaged, foreign or empty data changes nothing. Parameters without a child
// keep their value; a child without "value" restores the default.
void VelmoraAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto xml = StateXml::fromBinary (data, sizeInBytes);
    if (xml == nullptr)
        return;
    const auto treeType = parameters.state.getType().toString();
    if (!xml->getTagName().equalsIgnoreCase (treeType))
        return;

    if (xml->hasAttribute ("presetName"))
        setPresetName (xml->getStringAttribute ("presetName"));

    // "Clouds" is not a host parameter; sessions older than it carry none and
    // restore it as 0. It stays out of the tree so preset files never carry it.
    const auto restoredClouds = StateXml::readNumber (xml->getStringAttribute ("clouds"));
    clouds =
        std::isfinite (restoredClouds) ? static_cast<float> (std::clamp (restoredClouds, 0.0, 100.0)) : 0.0f;
    xml->removeAttribute ("clouds");

    StateXml::restoreInto (*xml, parameters);
}
