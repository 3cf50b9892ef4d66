#include "aux/MidSideTexturizer.h"
#include "aux/NoiseProcessor.h"
#include "plugin/PluginProcessor.h"
#include "presets/PresetLoader.h"
#include "presets/PresetSummary.h"
#include "state/SafeXmlReader.h"
#include "state/StateXml.h"
#include "support/ParameterAccess.h"

#include <gtest/gtest.h>

namespace
{
// The framework's container around any text, also texts its writer would
// never produce.
juce::MemoryBlock container (const std::string& text, int declaredLength)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt (declaredLength);
    out.write (text.data(), text.size());
    return block;
}

juce::MemoryBlock container (const std::string& text)
{
    return container (text, static_cast<int> (text.size()));
}

void restore (juce::AudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

std::string nested (int depth)
{
    std::string text = "<STATE>";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    return text;
}

// A state with `unknownChildren` extra children before the one that matters.
std::string paddedState (int unknownChildren)
{
    std::string text = "<STATE>";
    for (int i = 0; i < unknownChildren; ++i)
        text += "<PARAM id=\"old" + std::to_string (i) + "\" value=\"1\"/>";
    return text + "<PARAM id=\"replace\" value=\"0.25\"/></STATE>";
}
} // namespace

// The framework applies the value of every child that carries a parameter's
// "id", whatever its tag. Only "PARAM" children count, so no other child can
// slip a NaN (or anything else) past the checks.
TEST (StateRobustness, ChildrenOfOtherTagsCannotSetParameters)
{
    for (const char* other : {R"(<FOO id="replace" value="nan"/>)", R"(<FOO id="replace" value="0.9"/>)",
                              R"(<PARAMS id="replace" value="inf"/>)"})
    {
        VelmoraAudioProcessor processor;
        restore (processor, container (std::string (R"(<STATE><PARAM id="replace" value="0.3"/>)") + other +
                                       "</STATE>"));
        EXPECT_FLOAT_EQ (plain (processor, "replace"), 0.3f) << other;
        restore (processor, container (std::string ("<STATE>") + other + "</STATE>"));
        EXPECT_FLOAT_EQ (plain (processor, "replace"), 0.3f) << other;
    }
}

TEST (StateRobustness, PresetFilesGoThroughTheSameChecks)
{
    VelmoraAudioProcessor processor;
    const juce::TemporaryFile file (".xml");
    const std::pair<const char*, float> cases[] = {
        {R"(<STATE><PARAM id="replace" value="0.3"/><X id="replace" value="nan"/></STATE>)", 0.3f},
        {R"(<STATE><PARAM id="replace" value="-inf"/></STATE>)", 0.7f},
        {R"(<STATE><PARAM id="replace" value="1e300"/></STATE>)", 1.0f},
    };
    for (const auto& [text, expected] : cases)
    {
        ASSERT_TRUE (file.getFile().replaceWithText (text));
        EXPECT_TRUE (PresetLoader::loadPresetFile (file.getFile(), processor.parameters)) << text;
        EXPECT_FLOAT_EQ (plain (processor, "replace"), expected) << text;
    }

    // Deep nesting, and a file far larger than any preset, are not read.
    // The browser's row for such a file shows no mode, like any unreadable one.
    ASSERT_TRUE (file.getFile().replaceWithText (nested (100000)));
    EXPECT_FALSE (PresetLoader::loadPresetFile (file.getFile(), processor.parameters));
    EXPECT_TRUE (readPresetSummary (file.getFile()).reverb.isEmpty());
    ASSERT_TRUE (file.getFile().replaceWithText (paddedState (30000)));
    EXPECT_FALSE (PresetLoader::loadPresetFile (file.getFile(), processor.parameters));
    EXPECT_TRUE (readPresetSummary (file.getFile()).reverb.isEmpty());
}

// Nested deeply enough, a text would exhaust the stack of any code that walks
// the tree recursively; with more elements than any real state it costs the
// message thread for nothing. Both are refused while the text is read, and
// the refusal changes nothing.
TEST (StateRobustness, TextsNestedDeeperOrHoldingMoreElementsThanAnyStateAreRefused)
{
    VelmoraAudioProcessor processor;
    processor.setPresetName ("Before");
    const auto before = allValues (processor);
    restore (processor, container (nested (200000) + "<PARAM id=\"replace\" value=\"0.1\"/>"));
    EXPECT_EQ (allValues (processor), before);
    EXPECT_EQ (processor.getPresetName(), "Before");

    // The limit counts every element: the root and one per child.
    restore (processor, container (paddedState (SafeXmlReader::maxElements - 2)));
    EXPECT_FLOAT_EQ (plain (processor, "replace"), 0.25f);
    processor.parameters.getParameter ("replace")->setValueNotifyingHost (0.5f);
    restore (processor, container (paddedState (SafeXmlReader::maxElements - 1)));
    EXPECT_FLOAT_EQ (plain (processor, "replace"), 0.5f);
}

// The framework's parser never returns from a processing instruction followed
// by text inside an element (found by the auxiliary state fuzzer). Such texts
// are refused in every reader, and the refusal changes nothing.
TEST (StateRobustness, ProcessingInstructionsInsideTheTreeAreRefused)
{
    const std::string text =
        R"(<?xml version="1.0"?> <STATE presetName="Hang"><?x?>text<PARAM id="replace" value="0.1"/></STATE>)";
    VelmoraAudioProcessor processor;
    processor.setPresetName ("Before");
    const auto before = allValues (processor);
    restore (processor, container (text));
    EXPECT_EQ (allValues (processor), before);
    EXPECT_EQ (processor.getPresetName(), "Before");

    const juce::TemporaryFile file (".xml");
    ASSERT_TRUE (file.getFile().replaceWithText (text));
    EXPECT_FALSE (PresetLoader::loadPresetFile (file.getFile(), processor.parameters));
    EXPECT_TRUE (readPresetSummary (file.getFile()).reverb.isEmpty());

    NoiseProcessor noise;
    restore (noise, container (R"(<NoiseState><?x?>text<PARAM id="HighCut" value="0.1"/></NoiseState>)"));
    EXPECT_FLOAT_EQ (noise.raw (NoiseProcessor::HighCut), 0.5f);

    // The declaration in front is what every saved text starts with.
    restore (
        processor,
        container (
            R"(<?xml version="1.0" encoding="UTF-8"?> <STATE><PARAM id="replace" value="0.1"/></STATE>)"));
    EXPECT_FLOAT_EQ (plain (processor, "replace"), 0.1f);
}

// A text that stops inside a hexadecimal character reference made the
// framework's parser read past its end (found by the auxiliary state fuzzer;
// the address sanitizer build sees it). Such texts are refused.
TEST (StateRobustness, TextsEndingInsideACharacterReferenceAreRefused)
{
    VelmoraAudioProcessor processor;
    processor.setPresetName ("Before");
    for (const char* text :
         {R"(<STATE presetName="x&#x)", R"(<STATE presetName="x&#xe)", R"(<STATE>&#X0000000a)"})
    {
        const auto block = container (text);
        std::vector<char> exact (static_cast<const char*> (block.getData()),
                                 static_cast<const char*> (block.getData()) + block.getSize());
        processor.setStateInformation (exact.data(), static_cast<int> (exact.size()));
        EXPECT_EQ (processor.getPresetName(), "Before") << text;
    }
    // Complete references are read as ever.
    restore (processor, container (R"(<STATE presetName="&#x41;&#66;"/>)"));
    EXPECT_EQ (processor.getPresetName(), "AB");
}

// The declared length can end the text inside a multi-byte character, right
// at the end of the host's data. Nothing may be read beyond it (the address
// sanitizer build checks that), and the cut text restores nothing.
TEST (StateRobustness, TextCutInsideAMultiByteCharacterIsReadWithinTheData)
{
    VelmoraAudioProcessor processor;
    processor.setPresetName ("Before");
    for (const char* lead : {"\xc3", "\xe2\x82", "\xf0\x9f\x8e"})
    {
        const auto text = std::string (R"(<STATE presetName="x)") + lead;
        const auto block = container (text);
        // An exact-size copy, so that the sanitizer sees any read past the end.
        std::vector<char> exact (static_cast<const char*> (block.getData()),
                                 static_cast<const char*> (block.getData()) + block.getSize());
        processor.setStateInformation (exact.data(), static_cast<int> (exact.size()));
        EXPECT_EQ (processor.getPresetName(), "Before");
    }
    // Lengths beyond the data, zero or negative read nothing past it either.
    for (const int declared : {1 << 30, 0, -5})
    {
        restore (processor, container (R"(<STATE presetName="y"/>)", declared));
        EXPECT_EQ (processor.getPresetName(), juce::String (declared > 0 ? "y" : "Before")) << declared;
        processor.setPresetName ("Before");
    }
}

// An element that repeats an attribute is not well-formed XML, and no text
// our code writes has one (the tree it writes from keeps one value per
// name). The whole text is refused: no first-or-last guess about which value
// was meant, and nothing changes (found by the state fuzzer when such texts
// were still read).
TEST (StateRobustness, RepeatedAttributesRefuseTheWholeText)
{
    for (const char* text :
         {R"(<STATE presetName="A" presetName="B"><PARAM id="derez" value="0.25"/></STATE>)",
          R"(<STATE><PARAM id="derez" value="0.25" value="nan"/></STATE>)",
          R"(<STATE><PARAM id="bigness" id="crush" value="0.5"/></STATE>)"})
    {
        VelmoraAudioProcessor processor;
        processor.setPresetName ("Before");
        processor.parameters.getParameter ("crush")->setValueNotifyingHost (0.2f);
        const auto before = allValues (processor);
        restore (processor, container (text));
        EXPECT_EQ (allValues (processor), before) << text;
        EXPECT_EQ (processor.getPresetName(), "Before") << text;
    }
}

// The framework's number reader gathers an exponent's digits in an int, which
// overflows (undefined behaviour) on a long exponent (found by the preset-file
// fuzzer). Numbers from outside are read with the exponent bounded: the same
// values as ever, zero or infinity for the long ones, and no overflow (the
// sanitizer build checks that).
TEST (StateRobustness, LongExponentsReadAsZeroOrInfinityWithoutOverflow)
{
    const auto inf = std::numeric_limits<double>::infinity();
    const std::pair<const char*, double> numbers[] = {
        {"0.5", 0.5},
        {" -2.25e1 ", -22.5},
        {"7e+0000000000000000000002", 700.0},
        {"3.0xyz", 3.0},
        {"", 0.0},
        {"text", 0.0},
        {"1E400", inf},
        {"777777777777771e-4577777777777777777777", 0.0},
        {"-1e99999999999999999999", -inf},
        {"5e123456", inf},
        {"1e-99999", 0.0},
    };
    for (const auto& [text, value] : numbers)
        EXPECT_EQ (StateXml::readNumber (text), value) << text;
    EXPECT_TRUE (std::isnan (StateXml::readNumber ("nan")));
    EXPECT_EQ (StateXml::withBoundedExponent ("1e-4577777777777777777"), "1e-99999");
    EXPECT_EQ (StateXml::withBoundedExponent ("0.4021406"), "0.4021406");

    // Through a restore, a preset load and a browser row.
    VelmoraAudioProcessor processor;
    setPlain (processor, "highcut", 5000.0f);
    processor.clouds = 50.0f;
    restore (processor, container (R"(<STATE clouds="1e-45777777777777777"><PARAM id="replace" )"
                                   R"(value="1e-4577777777777777777"/><PARAM id="highcut" )"
                                   R"(value="9e9999999999999999999"/></STATE>)"));
    EXPECT_FLOAT_EQ (plain (processor, "replace"), 0.0f);
    const auto* highcut = processor.parameters.getParameter ("highcut");
    EXPECT_FLOAT_EQ (plain (processor, "highcut"), highcut->convertFrom0to1 (highcut->getDefaultValue()));
    EXPECT_EQ (processor.clouds.load(), 0.0f);

    const juce::TemporaryFile file (".xml");
    ASSERT_TRUE (file.getFile().replaceWithText (
        R"(<STATE><PARAM id="reverbmode" value="3e+00000000000000000000000001"/>)"
        R"(<PARAM id="noise_selfosc" value="1e-77777777777777777777"/></STATE>)"));
    EXPECT_EQ (readPresetSummary (file.getFile()).reverb, "Void");
    EXPECT_FALSE (readPresetSummary (file.getFile()).selfOsc);
    EXPECT_TRUE (PresetLoader::loadPresetFile (file.getFile(), processor.parameters));
    EXPECT_EQ (plain (processor, "reverbmode"), 3.0f);
}

// A host's automation can set a parameter to NaN (the framework clamps
// normalised values but lets NaN through). Saving then writes the default,
// which is what the audio thread reads for it, and never a NaN text.
TEST (StateRobustness, NaNFromHostAutomationIsSavedAsTheDefault)
{
    VelmoraAudioProcessor processor;
    processor.parameters.getParameter ("replace")->setValueNotifyingHost (std::nanf (""));
    processor.parameters.getParameter ("reverbmode")->setValueNotifyingHost (std::nanf (""));
    processor.parameters.getRawParameterValue ("highcut")->store (std::nanf (""));
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    const auto xml =
        juce::AudioProcessor::getXmlFromBinary (blob.getData(), static_cast<int> (blob.getSize()));
    ASSERT_NE (xml, nullptr);
    const auto saved = [&xml] (const char* id)
    { return static_cast<float> (xml->getChildByAttribute ("id", id)->getDoubleAttribute ("value")); };
    EXPECT_EQ (saved ("replace"), 0.7f);
    EXPECT_EQ (saved ("reverbmode"), 0.0f);
    for (auto* child : xml->getChildIterator())
        EXPECT_TRUE (std::isfinite (child->getStringAttribute ("value").getDoubleValue()))
            << child->getStringAttribute ("id");
}

// The auxiliary processors restore their own trees: a non-finite value gives
// the parameter its default, and their output stays finite.
TEST (StateRobustness, AuxiliaryProcessorStatesCannotMakeValuesOrOutputNonFinite)
{
    NoiseProcessor noise;
    MidSideTexturizer texturizer;
    const std::pair<AuxProcessorShell*, const char*> shells[] = {
        {&noise, R"(<NoiseState><PARAM id="HighCut" value="nan"/><PARAM id="LowCut" value="-inf"/>)"
                 R"(<PARAM id="LShape" value="7"/><PARAM id="Decay" value="inf"/>)"
                 R"(<PARAM id="Distnc" value="-3"/><PARAM id="NoiseDryWet" value="NaN"/>)"
                 R"(<Y id="HighCut" value="nan"/></NoiseState>)"},
        {&texturizer, R"(<MidSideTexturizerState><PARAM id="BrightM" value="nan"/>)"
                      R"(<PARAM id="PunchyM" value="inf"/><PARAM id="DryWetM" value="-inf"/>)"
                      R"(<PARAM id="BrightS" value="9"/><PARAM id="PunchyS" value="-9"/>)"
                      R"(<PARAM id="DryWetS" value="nan"/></MidSideTexturizerState>)"},
    };
    const float noiseExpected[] = {0.5f, 0.5f, 1.0f, 1.0f, 0.0f, 1.0f};
    const float textureExpected[] = {1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f};
    for (const auto& [shell, text] : shells)
    {
        shell->prepareToPlay (48000.0, 64);
        restore (*shell, container (text));
        const auto* expected = shell == &noise ? noiseExpected : textureExpected;
        for (int i = 0; i < 6; ++i)
            EXPECT_FLOAT_EQ (shell->raw (i), expected[i]) << shell->getName() << " parameter " << i;

        std::vector<double> left (64), right (64);
        for (int block = 0; block < 50; ++block)
        {
            for (size_t i = 0; i < left.size(); ++i)
            {
                left[i] = std::sin (0.05 * static_cast<double> (block * 64 + static_cast<int> (i)));
                right[i] = -left[i];
            }
            shell->processBlockRaw (left.data(), right.data(), 64);
            for (size_t i = 0; i < left.size(); ++i)
                ASSERT_TRUE (std::isfinite (left[i]) && std::isfinite (right[i])) << shell->getName();
        }
    }
}
