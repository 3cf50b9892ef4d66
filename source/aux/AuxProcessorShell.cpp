/*
 * Builds the shared shell's parameter tree from a table, keeps each parameter's raw atomic so the
 * audio path needs no lookups, and runs the subclass's 64-bit processBlockRaw for both sample
 * types. Float buffers are widened into a temporary double buffer, processed, and narrowed back.
 * State is saved and restored as that tree in binary XML.
 */
#include "aux/AuxProcessorShell.h"

#include "state/StateXml.h"

namespace
{
// Each table index becomes one 0..1 float parameter with that index's ID (version 1), name and
// default.
juce::AudioProcessorValueTreeState::ParameterLayout layoutFor (const AuxProcessorShell::ParameterTable& table)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (size_t i = 0; i < table.ids.size(); ++i)
        layout.add (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID{table.ids[i], 1}, table.names[i], juce::NormalisableRange<float> (0.0f, 1.0f),
            table.defaults[i]));
    return layout;
}
} // namespace

AuxProcessorShell::AuxProcessorShell (const juce::String& processorName, const juce::Identifier& stateType,
                                      const ParameterTable& table)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , parameters (*this, nullptr, stateType, layoutFor (table))
    , name (processorName)
{
    // Index i here is ids[i], which is the index raw and setRaw take.
    for (size_t i = 0; i < table.ids.size(); ++i)
        rawValues[i] = parameters.getRawParameterValue (table.ids[i]);
}

void AuxProcessorShell::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    if (buffer.getNumChannels() < 2)
        return;
    processBlockRaw (buffer.getWritePointer (0), buffer.getWritePointer (1), buffer.getNumSamples());
}

void AuxProcessorShell::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (buffer.getNumChannels() < 2)
        return;
    // Allocated on every call.
    juce::AudioBuffer<double> wide (2, buffer.getNumSamples());
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            wide.setSample (c, i, static_cast<double> (buffer.getSample (c, i)));
    processBlockRaw (wide.getWritePointer (0), wide.getWritePointer (1), buffer.getNumSamples());
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (c, i, static_cast<float> (wide.getSample (c, i)));
}

void AuxProcessorShell::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = parameters.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void AuxProcessorShell::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = StateXml::fromBinary (data, sizeInBytes);
    // An unreadable blob or one under another tag leaves the current state untouched.
    if (xml == nullptr || !xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        return;
    // A non-finite value would reach the processing as it is; it restores the default instead.
    StateXml::sanitise (*xml, parameters);
    parameters.replaceState (juce::ValueTree::fromXml (*xml));
}
