#include "aux/NoiseProcessor.h"
#include "plugin/PluginProcessor.h"
#include "state/SafeXmlReader.h"
#include "support/AttackTexts.h"
#include "support/HangGuard.h"
#include "support/ParameterAccess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

// Session states a host hands over when a project opens: whatever the text
// holds, the restore finishes promptly and either applies a state or changes
// nothing at all.
namespace
{
// The framework's container around any text.
juce::MemoryBlock container (const std::string& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt (static_cast<int> (text.size()));
    out.write (text.data(), text.size());
    return block;
}

void restore (juce::AudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

// A processor away from its defaults, with a name of its own, in a
// configuration folder of its own.
struct UntrustedState : ::testing::Test
{
    UntrustedState()
    {
        setPlain (processor, "replace", 0.42f);
        setPlain (processor, "reverbmode", 2.0f);
        processor.setPresetName ("Before");
    }

    // Restores the text and reports whether anything changed.
    bool changesSomething (const std::string& text)
    {
        const auto before = allValues (processor);
        restore (processor, container (text));
        return allValues (processor) != before || processor.getPresetName() != "Before";
    }

    ScopedConfigHome home;
    VelmoraAudioProcessor processor;
};
} // namespace

// Rows 1 to 3 of the attacks: a self-referencing entity (a stack overflow),
// an entity bomb (a hang) and 90 000 attributes on one element (a minute on
// the message thread). Each is refused at once and changes nothing.
TEST_F (UntrustedState, AttacksAreRefusedPromptlyAndChangeNothing)
{
    for (const auto& [name, text] : AttackTexts::all())
    {
        const HangGuard guard ("restoring " + name, std::chrono::seconds (20));
        EXPECT_FALSE (changesSomething (text)) << name;
    }
    // Control: the tree they wrap is a valid state.
    EXPECT_TRUE (changesSomething (AttackTexts::declaration + "<STATE>" + AttackTexts::stateBody));
    EXPECT_FLOAT_EQ (plain (processor, "replace"), 0.1f);
}

TEST_F (UntrustedState, AStateSavedByAnotherInstanceStillRestores)
{
    VelmoraAudioProcessor source;
    setPlain (source, "replace", 0.33f);
    setPlain (source, "highcut", 5123.0f);
    source.setPresetName ("Night Hall");
    juce::MemoryBlock blob;
    source.getStateInformation (blob);

    restore (processor, blob);
    EXPECT_EQ (allValues (processor), allValues (source));
    EXPECT_EQ (processor.getPresetName(), "Night Hall");
}

// The size limit applies to session texts too, right at its edge: a text of
// exactly the limit restores, one byte more changes nothing.
TEST_F (UntrustedState, TextsBeyondTheSizeLimitChangeNothing)
{
    const auto padded = [] (std::size_t bytes)
    {
        const std::string head = R"(<STATE presetName="Padded"><PARAM id="replace" value="0.1"/><!--)";
        const std::string tail = "--></STATE>";
        return head + std::string (bytes - head.size() - tail.size(), 'x') + tail;
    };
    EXPECT_FALSE (changesSomething (padded (SafeXmlReader::maxTextBytes + 1)));
    EXPECT_TRUE (changesSomething (padded (SafeXmlReader::maxTextBytes)));
    EXPECT_EQ (processor.getPresetName(), "Padded");
}

// Names are read as before: UTF-8, or Windows code page 1252 when the text
// is not valid UTF-8 (older hosts and hand-made states).
TEST_F (UntrustedState, NamesDecodeAsBefore)
{
    restore (processor, container ("<STATE presetName=\"Caf\xc3\xa9\"/>"));
    EXPECT_EQ (processor.getPresetName(), juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9")));
    restore (processor, container ("<STATE presetName=\"Na\xefve\"/>"));
    EXPECT_EQ (processor.getPresetName(), juce::String (juce::CharPointer_UTF8 ("Na\xc3\xafve")));
}

// A preset name comes from a file name, which may hold characters XML 1.0
// forbids; the framework writes them as references all the same. The
// session must still restore, the name with U+FFFD in their place.
TEST_F (UntrustedState, ASessionWhosePresetNameHoldsForbiddenCharactersStillRestores)
{
    VelmoraAudioProcessor source;
    setPlain (source, "replace", 0.33f);
    source.setPresetName ("Pad" + juce::String::charToString (1) + juce::String::charToString (0xfffe));
    juce::MemoryBlock blob;
    source.getStateInformation (blob);

    restore (processor, blob);
    EXPECT_EQ (allValues (processor), allValues (source));
    const auto replacement = juce::String::charToString (0xfffd);
    EXPECT_EQ (processor.getPresetName(), "Pad" + replacement + replacement);
}

// The auxiliary processors read their states through the same reader.
TEST_F (UntrustedState, AuxiliaryStatesAreReadTheSameWay)
{
    NoiseProcessor noise;
    for (const auto& [name, text] : AttackTexts::all())
    {
        const HangGuard guard ("restoring the noise processor from " + name, std::chrono::seconds (20));
        restore (noise, container (text));
        EXPECT_FLOAT_EQ (noise.raw (NoiseProcessor::HighCut), 0.5f) << name;
    }
    restore (noise, container (R"(<NoiseState><PARAM id="HighCut" value="0.25"/></NoiseState>)"));
    EXPECT_FLOAT_EQ (noise.raw (NoiseProcessor::HighCut), 0.25f);
}
