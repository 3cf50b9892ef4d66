/*
 * Checks the parameter table as a host sees it: registration order, IDs, names, default texts,
 * typed-text parsing, NaN display and range snapping and skew. A fixture owns one processor per
 * test. It looks parameters up by ID and throws on an unknown one, so a misspelt case fails loudly
 * instead of dereferencing null. Its textAt turns a plain value into the text the host shows. The
 * expectedParameters rows are compared entry by entry with both the processor's parameter list and
 * paramIdInOrder.
 */
#include "plugin/PluginProcessor.h"
#include "state/ParameterIDs.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace
{
// One row per parameter: its ID, the name a host shows, and the text shown for its default value.
struct ExpectedParameter
{
    const char* id;
    const char* name;
    const char* defaultText;
};

// Registration order, display names and default texts as the host sees them.
const ExpectedParameter expectedParameters[] = {
    {"bypass", "Bypass", "Off"},
    {"replace", "Decay", "70"},
    {"brightness", "Brightness", "80"},
    {"detune", "Modulation", "0"},
    {"derez", "Pre-delay", "0 ms"},
    {"bigness", "Size", "80"},
    {"drywet", "Dry/Wet", "100"},
    {"highcut", "High Cut", "20000"},
    {"lowcut", "Low Cut", "20"},
    {"reverbmode", "Reverb Mode", "Deep Space"},
    {"crush", "Crush", "0"},
    {"noise", "Noise", "0"},
    {"noise_hc", "Noise Colour", "60"},
    {"noise_lc", "Noise Body", "30"},
    {"noise_decay", "Noise Rate", "20"},
    {"noise_dist", "Noise Depth", "35"},
    {"noise_selfosc", "Noise Self Osc", "Off"},
    {"outputgain", "Output Gain", "0.0 dB"},
    {"wobble", "Pulse", "0"},
    {"wobble_depth", "Pulse Depth", "100"},
    {"wobble_speed", "Pulse Speed", "2.00 Hz"},
    {"wobble_sync", "Pulse Sync", "Off"},
    {"wobble_syncrate", "Pulse Sync Rate", "1/4"},
    {"wobble_shape", "Pulse Shape", "50"},
    {"wobble_wave", "Pulse Wave", "Triangle"},
    {"wobble_mode", "Pulse Mode", "VCA"},
    {"wobble_bias", "Pulse Bias", "0.00"},
    {"wobble_spread", "Pulse Spread", "0"},
    {"duck", "Duck", "0"},
    {"duck_attack", "Duck Attack", "15"},
    {"duck_release", "Duck Release", "35"},
    {"duck_lookahead", "Duck Lookahead", "0"},
    {"duck_sidechain", "Duck Sidechain", "Off"},
    {"predelay_sync", "Pre-delay Sync", "Off"},
    {"predelay_syncrate", "Pre-delay Sync Rate", "1/4"},
};

class Parameters : public ::testing::Test
{
protected:
    juce::RangedAudioParameter& parameter (const char* id)
    {
        auto* p = processor.parameters.getParameter (id);
        if (p == nullptr)
            throw std::runtime_error (std::string ("missing parameter ") + id);
        return *p;
    }

    juce::String textAt (const char* id, float plainValue)
    {
        auto& p = parameter (id);
        // getText expects a normalised value, so the plain value is converted to 0..1 first.
        return p.getText (p.convertTo0to1 (plainValue), 0);
    }

    VelmoraAudioProcessor processor;
};
} // namespace

TEST_F (Parameters, HostSeesTheTableInOrderWithNamesDefaultsAndVersionHint)
{
    const auto& all = processor.getParameters();
    // Thirty-five entries; the next line ties the table's size to numParams, so adding a parameter
    // means updating the table too.
    ASSERT_EQ (all.size(), 35);
    ASSERT_EQ (std::size (expectedParameters), static_cast<size_t> (numParams));
    for (int i = 0; i < all.size(); ++i)
    {
        const auto& expected = expectedParameters[i];
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (all[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), expected.id) << "index " << i;
        EXPECT_EQ (juce::String (paramIdInOrder[i]), expected.id);
        EXPECT_EQ (p->getName (100), expected.name);
        EXPECT_EQ (p->getVersionHint(), 1);
        // The default is compared as text rather than as a number, so units, precision and choice
        // names are checked at the same time.
        EXPECT_EQ (p->getText (p->getDefaultValue(), 0), expected.defaultText) << expected.id;
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_FALSE (p->isMetaParameter());
        EXPECT_EQ (p->getLabel(), "");
    }
}

TEST_F (Parameters, TextConversionsFollowTheirUnits)
{
    struct Case
    {
        const char* id;
        float value;
        const char* text;
    };
    // derez maps 0..1 onto 0..2000 ms, so 0.25 shows 500 ms; drywet 0.999 shows 99, so the
    // percentage is truncated, not rounded.
    const Case cases[] = {
        {"derez", 0.25f, "500 ms"},
        {"derez", 1.0f, "2000 ms"},
        {"replace", 0.7f, "70"},
        {"drywet", 0.999f, "99"},
        {"outputgain", -12.5f, "-12.5 dB"},
        {"wobble_speed", 2.0f, "2.00 Hz"},
        {"wobble_bias", -0.5f, "-0.50"},
        {"highcut", 14120.0f, "14120"},
        {"predelay_syncrate", 0.0f, "2/1."},
        {"predelay_syncrate", 20.0f, "1/32T"},
        {"noise_selfosc", 1.0f, "On"},
        {"wobble_wave", 3.0f, "Saw Down"},
    };
    for (const auto& c : cases)
        EXPECT_EQ (textAt (c.id, c.value), c.text) << c.id << " at " << c.value;
}

TEST_F (Parameters, TypedTextSetsTheRawValue)
{
    auto& preDelay = parameter ("derez");
    // The typed number is accepted with or without its unit.
    EXPECT_FLOAT_EQ (preDelay.convertFrom0to1 (preDelay.getValueForText ("500")), 0.25f);
    EXPECT_FLOAT_EQ (preDelay.convertFrom0to1 (preDelay.getValueForText ("500 ms")), 0.25f);
    auto& decay = parameter ("replace");
    // replace takes typed text as its raw 0..1 value, not as a percentage: 0.4 stays 0.4 although
    // 0.7 displays as 70.
    EXPECT_FLOAT_EQ (decay.convertFrom0to1 (decay.getValueForText ("0.4")), 0.4f);
}

TEST_F (Parameters, TypedNonFiniteTextKeepsTheCurrentValue)
{
    for (const char* id : {"replace", "derez", "outputgain", "highcut", "wobble_speed"})
    {
        auto& p = parameter (id);
        // With the value at 0.3 normalised, each non-finite text must return exactly that, unit
        // suffix included as in "NaN ms".
        p.setValueNotifyingHost (0.3f);
        for (const char* text : {"nan", "inf", "-inf", "NaN ms"})
            EXPECT_FLOAT_EQ (p.getValueForText (text), p.getValue()) << id << " " << text;
    }
}

// Typed texts from outside are read with a bounded exponent: an exponent
// that overflows an int (2^32 + 1 would wrap to 1) reads as the infinity or
// zero it means, and numbers thousands of digits long read as their value.
// An infinite reading keeps the current value, as "inf" does.
TEST_F (Parameters, TypedHugeExponentsAndLongNumbersReadAsWhatTheyMean)
{
    // Five thousand zeros, used below to build exponents and mantissas thousands of digits long.
    const std::string zeros (5000, '0');
    const struct
    {
        const char* id;
        std::string text;
        std::optional<float> plain; // none: the current value stays
    } cases[] = {
        {"replace", "0.5e4294967297", std::nullopt},
        {"replace", "-0.5e4294967297", std::nullopt},
        {"replace", "0.5e-4294967297", 0.0f},
        {"replace", "5e-000000000000000000001", 0.5f},
        {"replace", "0.25e" + zeros, 0.25f},
        {"replace", "1" + zeros + "e0", std::nullopt},
        {"replace", "0." + zeros + "9", 0.0f},
        {"derez", "1e4294967297 ms", std::nullopt},
        {"derez", "5e000000000000000000002 ms", 0.25f},
        {"derez", "500e-4294967297", 0.0f},
        {"outputgain", "-1e4294967297 dB", std::nullopt},
        {"outputgain", "-6e00000000000000000000 dB", -6.0f},
        {"highcut", "8e0000000000000000003", 8000.0f},
        {"wobble_speed", "3e-4294967297 Hz", 0.05f},
        {"wobble_bias", "-5e-" + zeros + "1", -0.5f},
    };
    // For example, 0.5e4294967297 has exponent 2^32 + 1 and reads as infinity, so the value stays
    // at 0.3. "5e000000000000000000002 ms" for derez reads 500 ms, which is plain 0.25.
    // 3e-4294967297 Hz reads as zero and lands on 0.05.
    for (const auto& c : cases)
    {
        auto& p = parameter (c.id);
        p.setValueNotifyingHost (0.3f);
        const auto normalised = p.getValueForText (juce::String (c.text));
        // Failure messages show only the first 40 characters, since some texts run to thousands of
        // digits.
        const auto shown = c.text.substr (0, 40);
        if (c.plain.has_value())
            EXPECT_FLOAT_EQ (p.convertFrom0to1 (normalised), *c.plain) << c.id << " " << shown;
        else
            EXPECT_FLOAT_EQ (normalised, p.getValue()) << c.id << " " << shown;
    }
}

// A host may set NaN directly; the texts it then reads for the continuous
// parameters are the default's (a percentage or millisecond text would
// otherwise convert NaN to an integer).
TEST_F (Parameters, ANaNSetByTheHostShowsTheDefaultsText)
{
    int continuous = 0;
    for (auto* p : processor.getParameters())
    {
        // Only continuous parameters are tried; choice and bool parameters are skipped.
        if (dynamic_cast<juce::AudioParameterFloat*> (p) == nullptr)
            continue;
        ++continuous;
        EXPECT_EQ (p->getText (std::numeric_limits<float>::quiet_NaN(), 1024),
                   p->getText (p->getDefaultValue(), 1024))
            << p->getName (64);
    }
    // The count of 25 confirms the loop actually covered every continuous parameter instead of
    // passing over an empty set.
    EXPECT_EQ (continuous, 25);
}

TEST_F (Parameters, SteppedRangesSnapAndSkewedRangesPutTheirMiddleWhereExpected)
{
    // outputgain snaps to 0.1 dB steps, so -12.46 becomes -12.5; highcut and lowcut snap to whole
    // hertz.
    EXPECT_FLOAT_EQ (parameter ("outputgain").getNormalisableRange().snapToLegalValue (-12.46f), -12.5f);
    EXPECT_FLOAT_EQ (parameter ("highcut").getNormalisableRange().snapToLegalValue (1234.4f), 1234.0f);
    EXPECT_FLOAT_EQ (parameter ("lowcut").getNormalisableRange().snapToLegalValue (99.6f), 100.0f);
    // Skew 0.25: the knob's centre sits a sixteenth of the span above the start.
    EXPECT_NEAR (parameter ("highcut").convertFrom0to1 (0.5f), 1000.0f + 19000.0f / 16.0f, 1.0f);
    // wobble_speed's range is skewed so that 2 Hz, its default, sits at the knob's centre.
    EXPECT_NEAR (parameter ("wobble_speed").convertFrom0to1 (0.5f), 2.0f, 1.0e-3f);
}
