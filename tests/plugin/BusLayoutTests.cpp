/*
 * Checks which bus layouts the processor accepts and which buses it declares. A small helper
 * builds plain JUCE BusesLayout values for the checks. The first test walks a table of labelled
 * cases, and each label is printed on failure. The second reads bus counts, names and default
 * enablement straight off a freshly constructed processor.
 */
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

// Builds a layout whose input and output buses are the given channel sets in order; an empty
// vector leaves that side with no buses at all, as the "no input" and "no output" cases need.
juce::AudioProcessor::BusesLayout layoutOf (std::vector<Set> inputs, std::vector<Set> outputs)
{
    juce::AudioProcessor::BusesLayout layout;
    for (auto& s : inputs)
        layout.inputBuses.add (s);
    for (auto& s : outputs)
        layout.outputBuses.add (s);
    return layout;
}
} // namespace

TEST (BusLayouts, AcceptsStereoWithTheSidechainOffOrStereoAndRefusesTheRest)
{
    const VelmoraAudioProcessor processor;
    struct Case
    {
        const char* what;
        juce::AudioProcessor::BusesLayout layout;
        bool accepted;
    };
    // Only a stereo main pair is accepted, with a sidechain that is absent, disabled or stereo; a
    // disabled main input is refused like a missing one.
    const Case cases[] = {
        {"stereo, no sidechain bus", layoutOf ({Set::stereo()}, {Set::stereo()}), true},
        {"stereo, sidechain off", layoutOf ({Set::stereo(), Set::disabled()}, {Set::stereo()}), true},
        {"stereo, stereo sidechain", layoutOf ({Set::stereo(), Set::stereo()}, {Set::stereo()}), true},
        {"mono sidechain", layoutOf ({Set::stereo(), Set::mono()}, {Set::stereo()}), false},
        {"mono in", layoutOf ({Set::mono()}, {Set::stereo()}), false},
        {"mono out", layoutOf ({Set::stereo()}, {Set::mono()}), false},
        {"5.1", layoutOf ({Set::create5point1()}, {Set::create5point1()}), false},
        {"no input", layoutOf ({}, {Set::stereo()}), false},
        {"input off", layoutOf ({Set::disabled()}, {Set::stereo()}), false},
        {"no output", layoutOf ({Set::stereo()}, {}), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ (processor.isBusesLayoutSupported (c.layout), c.accepted) << c.what;
}

TEST (BusLayouts, DeclaresInputSidechainAndOutputBuses)
{
    const VelmoraAudioProcessor processor;
    // ASSERT rather than EXPECT, because the getBus calls below dereference buses by index and a
    // missing one would come back null.
    ASSERT_EQ (processor.getBusCount (true), 2);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (true, 1)->getName(), "Sidechain");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_TRUE (processor.getBus (true, 0)->isEnabledByDefault());
    EXPECT_FALSE (processor.getBus (true, 1)->isEnabledByDefault());
    // Two rather than four: the sidechain bus starts disabled, so only the main input's stereo
    // channels count.
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
}
