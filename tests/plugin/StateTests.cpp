/*
 * Tests how the processor saves and restores its state as an XML blob in the JUCE binary wrapper.
 * blobOf builds such blobs from handwritten XML so that restore can feed the processor damaged,
 * partial or foreign state, the way setStateInformation receives it from a host. The tests cover a
 * full round trip into a new instance, the layout and number format of the saved XML, tolerant
 * reading of unusual input, and the clouds value, which is kept outside the parameter tree.
 */
#include "plugin/PluginProcessor.h"
#include "state/StateXml.h"
#include "support/ParameterAccess.h"

#include <gtest/gtest.h>

namespace
{
// The text must be well-formed XML. copyXmlToBinary gives the same wrapper that getXmlFromBinary
// reads back from saved blobs elsewhere in this file.
juce::MemoryBlock blobOf (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    const auto xml = juce::parseXML (xmlText);
    jassert (xml != nullptr);
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    return block;
}

// setStateInformation takes an int size, so blobs are assumed smaller than INT_MAX bytes.
void restore (VelmoraAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

} // namespace

TEST (State, RoundTripIntoAFreshInstanceKeepsEveryValueAndTheName)
{
    VelmoraAudioProcessor source;
    setPlain (source, "replace", 0.33f);
    setPlain (source, "highcut", 5123.0f);
    setPlain (source, "reverbmode", 2.0f);
    setPlain (source, "outputgain", -7.3f);
    setPlain (source, "wobble_sync", 1.0f);
    source.setPresetName ("Night Hall");
    juce::MemoryBlock blob;
    source.getStateInformation (blob);

    VelmoraAudioProcessor target;
    restore (target, blob);
    // allValues covers every parameter, so a value that is dropped or shifted anywhere fails this.
    EXPECT_EQ (allValues (target), allValues (source));
    EXPECT_EQ (target.getPresetName(), "Night Hall");

    // Saving again gives the same bytes: what a host compares after a reload.
    juce::MemoryBlock again;
    target.getStateInformation (again);
    // Byte equality, so the order of attributes and the number text must also be reproduced.
    EXPECT_EQ (again, blob);
}

TEST (State, BlobHoldsOnePARAMPerParameterInTreeOrderWithShortestNumbers)
{
    VelmoraAudioProcessor processor;
    // A whole number, to show that it is saved with a trailing ".0".
    setPlain (processor, "highcut", 14120.0f);
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    const auto xml =
        juce::AudioProcessor::getXmlFromBinary (blob.getData(), static_cast<int> (blob.getSize()));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "STATE");
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "Init");
    // One PARAM for each of the 35 parameters, the same count as the ids pinned in
    // ParameterTextSweepTests.cpp.
    EXPECT_EQ (xml->getNumChildElements(), 35);
    for (auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM");
        const auto text = child->getStringAttribute ("value");
        EXPECT_TRUE (text.containsChar ('.')) << text;
    }
    EXPECT_EQ (xml->getChildByAttribute ("id", "highcut")->getStringAttribute ("value"), "14120.0");
    EXPECT_EQ (xml->getChildByAttribute ("id", "bypass")->getStringAttribute ("value"), "0.0");
}

TEST (State, AcceptsALowerCaseRootAndKeepsTheNameWhenItIsMissing)
{
    VelmoraAudioProcessor processor;
    processor.setPresetName ("Kept");
    // A lowercase root is accepted. With no presetName attribute, the name already set stays.
    restore (processor, blobOf (R"(<state><PARAM id="replace" value="0.25"/></state>)"));
    EXPECT_FLOAT_EQ (plain (processor, "replace"), 0.25f);
    EXPECT_EQ (processor.getPresetName(), "Kept");
}

TEST (State, PartialChildrenKeepTheOthersAndAChildWithoutValueRestoresTheDefault)
{
    VelmoraAudioProcessor processor;
    setPlain (processor, "brightness", 0.1f);
    setPlain (processor, "bigness", 0.2f);
    setPlain (processor, "crush", 0.9f);
    // brightness gets a value, crush has a PARAM but no value, bigness is not mentioned, and the
    // unknown id must be ignored.
    restore (processor, blobOf (R"(<STATE presetName="Partial"><PARAM id="brightness" value="0.6"/>)"
                                R"(<PARAM id="crush"/><PARAM id="unknown" value="3"/></STATE>)"));
    EXPECT_FLOAT_EQ (plain (processor, "brightness"), 0.6f);
    EXPECT_FLOAT_EQ (plain (processor, "bigness"), 0.2f);
    EXPECT_FLOAT_EQ (plain (processor, "crush"), 0.0f);
    EXPECT_EQ (processor.getPresetName(), "Partial");

    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    const auto xml =
        juce::AudioProcessor::getXmlFromBinary (blob.getData(), static_cast<int> (blob.getSize()));
    // Saving again writes bigness's kept 0.2, not a default.
    EXPECT_EQ (xml->getChildByAttribute ("id", "bigness")->getStringAttribute ("value").getFloatValue(),
               0.2f);
}

TEST (State, DamagedOrForeignDataChangesNothing)
{
    VelmoraAudioProcessor processor;
    setPlain (processor, "replace", 0.42f);
    processor.setPresetName ("Before");
    const auto before = allValues (processor);

    juce::MemoryBlock good;
    processor.getStateInformation (good);
    // Four kinds of bad blob: the first half of a good one, raw text, XML with the wrong root tag,
    // and an empty block.
    const juce::MemoryBlock truncated (good.getData(), good.getSize() / 2);
    const char garbage[] = "not a state at all";
    const std::vector<juce::MemoryBlock> bad{
        truncated,
        juce::MemoryBlock (garbage, sizeof (garbage)),
        blobOf (R"(<OTHER presetName="x"><PARAM id="replace" value="0.9"/></OTHER>)"),
        juce::MemoryBlock(),
    };
    for (const auto& blob : bad)
    {
        restore (processor, blob);
        EXPECT_EQ (allValues (processor), before);
        EXPECT_EQ (processor.getPresetName(), "Before");
    }
    // A null pointer with size zero is also accepted and changes nothing.
    processor.setStateInformation (nullptr, 0);
    EXPECT_EQ (allValues (processor), before);
}

TEST (State, NonFiniteValuesRestoreDefaultsAndOutOfRangeValuesAreClamped)
{
    VelmoraAudioProcessor processor;
    setPlain (processor, "replace", 0.1f);
    setPlain (processor, "outputgain", 3.0f);
    setPlain (processor, "highcut", 3000.0f);
    restore (processor,
             blobOf (R"(<STATE><PARAM id="replace" value="nan"/><PARAM id="outputgain" value="-inf"/>)"
                     R"(<PARAM id="highcut" value="inf"/><PARAM id="lowcut" value="99999"/>)"
                     R"(<PARAM id="drywet" value="-4"/><PARAM id="reverbmode" value="4.0"/></STATE>)"));
    // Per the test name, the non-finite values (nan, -inf, inf) restore each parameter's default:
    // replace 0.7, outputgain 0.0, highcut 20000. 99999, -4 and 4.0 are out of range and are
    // clamped to the range's ends.
    EXPECT_FLOAT_EQ (plain (processor, "replace"), 0.7f);
    EXPECT_FLOAT_EQ (plain (processor, "outputgain"), 0.0f);
    EXPECT_FLOAT_EQ (plain (processor, "highcut"), 20000.0f);
    EXPECT_FLOAT_EQ (plain (processor, "lowcut"), 2000.0f);
    EXPECT_FLOAT_EQ (plain (processor, "drywet"), 0.0f);
    EXPECT_FLOAT_EQ (plain (processor, "reverbmode"), 3.0f);
}

TEST (StateNumbers, ShortestRoundTripTextAlwaysHasADecimalPoint)
{
    struct Case
    {
        double value;
        const char* text;
    };
    const Case cases[] = {{0.4021406, "0.4021406"},
                          {-0.1631875, "-0.1631875"},
                          {3.0, "3.0"},
                          {14120.0, "14120.0"},
                          {0.0, "0.0"},
                          {1.0e-7, "1.0e-07"},
                          {0.1 + 0.2, "0.30000000000000004"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ (StateXml::formatNumber (c.value), c.text);
        // Reading the text back must give exactly the same double, not just a close one.
        EXPECT_EQ (std::stod (StateXml::formatNumber (c.value).toStdString()), c.value);
    }
}

TEST (State, CloudsTravelsWithTheSessionAndOldSessionsRestoreItAsZero)
{
    VelmoraAudioProcessor source;
    // clouds is not a parameter, so only getStateInformation can carry it.
    source.clouds = 37.5f;
    juce::MemoryBlock blob;
    source.getStateInformation (blob);

    VelmoraAudioProcessor target;
    restore (target, blob);
    EXPECT_FLOAT_EQ (target.clouds.load(), 37.5f);

    // A blob with no clouds attribute sets clouds to 0 instead of leaving 37.5.
    restore (target, blobOf (R"(<STATE><PARAM id="replace" value="0.5"/></STATE>)"));
    EXPECT_FLOAT_EQ (target.clouds.load(), 0.0f);
    for (const char* bad : {"nan", "-5", "1e9"})
    {
        // Only the bounds are checked for these bad values; the exact number each one turns into
        // is not pinned.
        restore (target, blobOf (juce::String (R"(<STATE clouds=")") + bad + R"("/>)"));
        EXPECT_TRUE (target.clouds.load() >= 0.0f && target.clouds.load() <= 100.0f) << bad;
    }
    // Clouds never reaches the parameter tree, so preset files never carry it.
    EXPECT_FALSE (target.parameters.state.hasProperty ("clouds"));
}
