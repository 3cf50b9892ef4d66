#include "plugin/PluginProcessor.h"
#include "plugin/StateXml.h"

void VelmoraAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto xml = StateXml::fromParameters (parameters);
    if (xml == nullptr)
        return;
    xml->setAttribute ("presetName", getPresetName());
    copyXmlToBinary (*xml, destData);
}

// Damaged, foreign or empty data changes nothing. Parameters without a child
// keep their value; a child without "value" restores the default.
void VelmoraAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto xml = getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr)
        return;
    const auto treeType = parameters.state.getType().toString();
    if (!xml->getTagName().equalsIgnoreCase (treeType))
        return;

    if (xml->hasAttribute ("presetName"))
        setPresetName (xml->getStringAttribute ("presetName"));

    xml->setTagName (treeType);
    StateXml::replaceNonFiniteValues (*xml, parameters);
    StateXml::completeWithCurrentValues (*xml, parameters);
    parameters.replaceState (juce::ValueTree::fromXml (*xml));
}
