/*
 * Tests the shells of two auxiliary processors. checkShell checks name, editor, tail, program name
 * and parameter count, and that a changed first parameter comes back through its saved state. It
 * also checks that a blob under a foreign root tag changes nothing, while the right tag in lower
 * case is accepted. A second test feeds the same seeded noise processor float and double buffers
 * and expects identical output, and silence from a silent mono buffer.
 */
#include "aux/MidSideTexturizer.h"
#include "aux/NoiseProcessor.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// A state blob with the given root tag and a single PARAM child setting HighCut to 0.125, in the
// binary form copyXmlToBinary writes.
juce::MemoryBlock blobWithTag (const juce::String& tag)
{
    juce::XmlElement xml (tag);
    auto* child = xml.createNewChildElement ("PARAM");
    child->setAttribute ("id", "HighCut");
    child->setAttribute ("value", "0.125");
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}

template <typename Processor>
void checkShell (const char* name, const char* stateType)
{
    Processor source;
    EXPECT_EQ (source.getName(), name);
    EXPECT_FALSE (source.hasEditor());
    EXPECT_EQ (source.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (source.getProgramName (0), "");
    ASSERT_EQ (source.getParameters().size(), 6);

    // Picks the first parameter's id from its display name: "High Cut" selects HighCut, anything
    // else BrightM.
    auto* first = source.parameters.getParameter (
        source.getParameters()[0]->getName (100) == "High Cut" ? "HighCut" : "BrightM");
    first->setValueNotifyingHost (0.3f);
    const auto blob = stateOf (source);

    Processor target;
    target.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    EXPECT_FLOAT_EQ (target.getParameters()[0]->getValue(), 0.3f) << name;

    // The tag is compared without regard to case; anything else is ignored.
    Processor other;
    const auto sameTagLower = blobWithTag (juce::String (stateType).toLowerCase());
    const auto foreign = blobWithTag ("SomethingElse");
    other.setStateInformation (foreign.getData(), static_cast<int> (foreign.getSize()));
    Processor untouched;
    // The foreign blob must leave the state equal to that of a fresh processor.
    EXPECT_EQ (stateOf (other), stateOf (untouched));
    other.setStateInformation (sameTagLower.getData(), static_cast<int> (sameTagLower.getSize()));
    // For Noise, the blob's HighCut value 0.125 must reach raw(0); for the other processor, raw(0)
    // is expected to read 1.0.
    EXPECT_FLOAT_EQ (other.raw (0), juce::String (name) == "Noise" ? 0.125f : 1.0f);
}
} // namespace

TEST (AuxProcessors, ShellsSaveRestoreAndIgnoreForeignState)
{
    checkShell<NoiseProcessor> ("Noise", "NoiseState");
    checkShell<MidSideTexturizer> ("MidSideTexturizer", "MidSideTexturizerState");
}

TEST (AuxProcessors, BothEntryPointsProcessTheSameWay)
{
    NoiseProcessor viaFloat, viaDouble;
    for (auto* p : {&viaFloat, &viaDouble})
    {
        // Equal seeds give both processors the same noise, so their outputs can be compared
        // exactly.
        p->seedNoise (123456u, 654321u);
        p->prepareToPlay (48000.0, 64);
        p->setRaw (NoiseProcessor::NoiseDryWet, 1.0f);
        p->setRaw (NoiseProcessor::HighCut, 0.9f);
    }
    juce::AudioBuffer<float> floats (2, 64);
    juce::AudioBuffer<double> doubles (2, 64);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 64; ++i)
        {
            const auto v = 0.5f * std::sin (0.1f * static_cast<float> (i + c));
            floats.setSample (c, i, v);
            doubles.setSample (c, i, static_cast<double> (v));
        }
    juce::MidiBuffer midi;
    viaFloat.processBlock (floats, midi);
    viaDouble.processBlock (doubles, midi);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ (floats.getSample (c, i), static_cast<float> (doubles.getSample (c, i)));

    juce::AudioBuffer<double> mono (1, 8);
    mono.clear();
    viaDouble.processBlock (mono, midi);
    EXPECT_EQ (mono.getMagnitude (0, 8), 0.0);
}
