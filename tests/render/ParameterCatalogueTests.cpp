/*
 * Tests the parameter catalogue built from a freshly constructed VelmoraAudioProcessor.
 * describeParameters turns each processor parameter into a ParameterInfo with its id, name, kind,
 * unit, range, default and choices. resolveValue turns user text into a plain value or an error.
 * parameterListing formats all entries as a table. The fixture builds the catalogue once per test,
 * and info looks up entries by id.
 */
#include "plugin/PluginProcessor.h"
#include "render/ParameterCatalogue.h"
#include "state/ParameterIDs.h"

#include <gtest/gtest.h>

namespace
{
class ParameterCatalogueTest : public ::testing::Test
{
protected:
    VelmoraAudioProcessor processor;
    std::vector<ParameterInfo> parameters = describeParameters (processor);

    // If the id is missing, the failure is recorded and the first entry is returned instead, so
    // the test goes on without dereferencing null.
    const ParameterInfo& info (const char* id)
    {
        const auto* found = findParameter (parameters, id);
        EXPECT_NE (found, nullptr) << id;
        return found != nullptr ? *found : parameters.front();
    }
};
} // namespace

TEST_F (ParameterCatalogueTest, ReadsEveryParameterOfTheProcessorInItsOrder)
{
    // The catalogue must have exactly one entry per parameter, in the same order as
    // paramIdInOrder.
    ASSERT_EQ (parameters.size(), static_cast<size_t> (numParams));
    for (int i = 0; i < numParams; ++i)
        EXPECT_EQ (parameters[static_cast<size_t> (i)].id, paramIdInOrder[i]);

    EXPECT_EQ (info (ParamID::Replace).name, "Decay");
    EXPECT_TRUE (info (ParamID::Replace).percent);
    EXPECT_FLOAT_EQ (info (ParamID::Replace).defaultValue, 0.7f);
    EXPECT_FALSE (info (ParamID::WobbleBias).percent); // -1..1, two decimals
    EXPECT_FALSE (info (ParamID::Derez).percent);
    EXPECT_EQ (info (ParamID::Derez).unit, "ms");
    // A plain value of 1.0 is shown as 2000 ms, which is why "250ms" later resolves to 250/2000 =
    // 0.125.
    EXPECT_EQ (info (ParamID::Derez).shownPerValue, 2000.0);
    EXPECT_EQ (info (ParamID::OutputGain).unit, "dB");
    EXPECT_EQ (info (ParamID::WobbleSpeed).unit, "Hz");
    EXPECT_EQ (info (ParamID::HighCut).unit, "Hz");
    EXPECT_EQ (info (ParamID::ReverbMode).kind, ParameterInfo::Kind::choice);
    EXPECT_EQ (info (ParamID::ReverbMode).choices.size(), 4);
    EXPECT_EQ (info (ParamID::Bypass).kind, ParameterInfo::Kind::toggle);
    // The default of a choice parameter is described by its choice text, not by its index.
    EXPECT_EQ (describeDefault (info (ParamID::PreDelaySyncRate)), "1/4");
}

TEST_F (ParameterCatalogueTest, AcceptsPlainValuesChoiceTextsAndUnits)
{
    // Percent parameters take a plain fraction or a percentage with optional spaces. Choice
    // parameters take a name in any letter case ("void" gives 3) or a whole index written with or
    // without ".0". Millisecond values are divided by 2000, a bare number there is already the
    // plain value ("0.25" gives 0.25), and a dB or Hz unit is stripped.
    const struct
    {
        const char* id;
        const char* text;
        float plain;
    } cases[] = {
        {ParamID::DryWet, "0.5", 0.5f},
        {ParamID::DryWet, "50%", 0.5f},
        {ParamID::DryWet, " 100 % ", 1.0f},
        {ParamID::DryWet, "0", 0.0f},
        {ParamID::ReverbMode, "Nebula", 1.0f},
        {ParamID::ReverbMode, "void", 3.0f},
        {ParamID::ReverbMode, "2", 2.0f},
        {ParamID::ReverbMode, "2.0", 2.0f},
        {ParamID::PreDelaySyncRate, "1/8T", 14.0f},
        {ParamID::WobbleSyncRate, "1/32", 5.0f},
        {ParamID::Bypass, "on", 1.0f},
        {ParamID::Bypass, "0", 0.0f},
        {ParamID::Bypass, "1.0", 1.0f},
        {ParamID::Derez, "250ms", 0.125f},
        {ParamID::Derez, "2000 ms", 1.0f},
        {ParamID::Derez, "0.25", 0.25f},
        {ParamID::OutputGain, "-6dB", -6.0f},
        {ParamID::OutputGain, "+12", 12.0f},
        {ParamID::HighCut, "8000", 8000.0f},
        {ParamID::HighCut, "8000 Hz", 8000.0f},
        {ParamID::WobbleSpeed, "0.05", 0.05f},
        {ParamID::WobbleBias, "-1", -1.0f},
    };
    for (const auto& c : cases)
    {
        const auto value = resolveValue (info (c.id), c.text);
        ASSERT_TRUE (value.plain.has_value()) << c.id << "=" << c.text << ": " << value.error;
        // Exact float equality: the resolved plain value must match the table with no rounding
        // slack.
        EXPECT_EQ (*value.plain, c.plain) << c.id << "=" << c.text;
    }
}

TEST_F (ParameterCatalogueTest, RefusesWhatTheParameterCannotTakeAndSaysWhatIsAllowed)
{
    const struct
    {
        const char* id;
        const char* text;
        const char* allowed;
    } cases[] = {
        {ParamID::DryWet, "1.5", "0 to 1 (0% to 100%)"},
        {ParamID::DryWet, "101%", "0 to 1"},
        {ParamID::DryWet, "-0.01", "0 to 1"},
        {ParamID::DryWet, "half", "0 to 1"},
        {ParamID::DryWet, "nan", "0 to 1"},
        {ParamID::DryWet, "inf", "0 to 1"},
        {ParamID::DryWet, "", "0 to 1"},
        {ParamID::HighCut, "50%", "1000 to 20000"},
        {ParamID::HighCut, "999", "1000 to 20000"},
        {ParamID::HighCut, "8 kHz", "1000 to 20000"},
        {ParamID::Derez, "2500ms", "0 ms to 2000 ms"},
        {ParamID::Derez, "25%", "0 ms to 2000 ms"},
        {ParamID::WobbleSpeed, "0.04", "0.05 to 30 Hz"},
        {ParamID::OutputGain, "13 dB", "-36 to 12"},
        {ParamID::ReverbMode, "Cloud", "Deep Space, Nebula, Aurora, Void (or 0 to 3)"},
        {ParamID::ReverbMode, "4", "Deep Space"},
        {ParamID::ReverbMode, "1.5", "Deep Space"},
        {ParamID::Bypass, "0.5", "0 or 1 (off or on)"},
        {ParamID::Bypass, "yes", "0 or 1"},
    };
    for (const auto& c : cases)
    {
        const auto value = resolveValue (info (c.id), c.text);
        EXPECT_FALSE (value.plain.has_value()) << c.id << "=" << c.text;
        // Every error names the parameter id and states the allowed range, so the user can correct
        // the value.
        EXPECT_TRUE (value.error.contains (c.id)) << value.error;
        EXPECT_TRUE (value.error.contains (c.allowed)) << value.error;
    }
}

TEST_F (ParameterCatalogueTest, TheTableHasALinePerParameterWithEveryColumn)
{
    // trimEnd drops the trailing newline, so fromLines yields exactly one header line plus one
    // line per parameter.
    const auto lines = juce::StringArray::fromLines (parameterListing (parameters).trimEnd());
    ASSERT_EQ (lines.size(), numParams + 1);
    EXPECT_TRUE (lines[0].startsWith ("id")) << lines[0];
    for (const auto* column : {"name", "range", "default", "unit"})
        EXPECT_TRUE (lines[0].contains (column));
    EXPECT_TRUE (lines[8].startsWith ("highcut")) << lines[8];
    for (const auto* part : {"High Cut", "1000 to 20000 in steps of 1 Hz", "20000", "Hz"})
        EXPECT_TRUE (lines[8].contains (part)) << lines[8];
    for (const auto* part : {"Pre-delay", "0 ms to 2000 ms", "ms"})
        EXPECT_TRUE (lines[5].contains (part)) << lines[5];
}
