/*
 * Tests readPresetSummary, which reads the reverb label and self-oscillation flag the preset
 * browser shows, without loading the preset. Each case writes one file and compares the summary.
 * The mode value rounds half up and clamps to 0..3, where 0 is Deep Space, 1 Nebula, 2 Aurora and
 * 3 Void. Unreadable input gives an empty label and false.
 */
#include "presets/PresetSummary.h"

#include "plugin/presets/PresetTestFiles.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace PresetTestFiles;

namespace
{
// Builds a complete document around the PARAM elements. The root argument lets a case use a root
// other than STATE.
std::string withParams (const std::string& params, const std::string& root = "STATE")
{
    return "<?xml version=\"1.0\"?>\n<" + root + ">" + params + "</" + root + ">";
}

TEST (PresetSummary, ReverbModeAndSelfOscillationAsTheBrowserShowsThem)
{
    const ScopedConfigHome home;
    // Worked examples: 1.5 rounds to 2 (Aurora), 1.49 to 1 (Nebula), -3 clamps to 0 and 4 to 3. A
    // missing or non-numeric value reads as 0, but an absent or differently cased id leaves the
    // label empty. Self-oscillation is on only above 0.5.
    const struct
    {
        const char* label;
        std::string content;
        const char* reverb;
        bool selfOsc;
    } cases[] = {
        {"both set",
         withParams (R"(<PARAM id="reverbmode" value="2.0"/><PARAM id="noise_selfosc" value="1.0"/>)"),
         "Aurora", true},
        {"past the last mode", withParams (R"(<PARAM id="reverbmode" value="4.0"/>)"), "Void", false},
        {"below the first", withParams (R"(<PARAM id="reverbmode" value="-3"/>)"), "Deep Space", false},
        {"half rounds up", withParams (R"(<PARAM id="reverbmode" value="1.5"/>)"), "Aurora", false},
        {"just below half", withParams (R"(<PARAM id="reverbmode" value="1.49"/>)"), "Nebula", false},
        {"no value", withParams (R"(<PARAM id="reverbmode"/>)"), "Deep Space", false},
        {"not a number", withParams (R"(<PARAM id="reverbmode" value="abc"/>)"), "Deep Space", false},
        {"tag in any case, any root",
         withParams (R"(<param id="reverbmode" value="3"/><Param id="noise_selfosc" value="0.51"/>)",
                     "OTHER"),
         "Void", true},
        {"id compared exactly", withParams (R"(<PARAM id="ReverbMode" value="3"/>)"), "", false},
        {"self-osc at one half is off", withParams (R"(<PARAM id="noise_selfosc" value="0.5"/>)"), "", false},
        {"self-osc without value", withParams (R"(<PARAM id="noise_selfosc"/>)"), "", false},
        {"not XML", "just text", "", false},
        {"empty file", "", "", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // The same path is overwritten for each case.
        const auto file = home.folder().getChildFile ("case.xml");
        writeBytes (file, c.content);
        const auto summary = readPresetSummary (file);
        EXPECT_EQ (summary.reverb, juce::String (c.reverb));
        EXPECT_EQ (summary.selfOsc, c.selfOsc);
    }
    // A file that does not exist gives an empty label and false, just as unreadable content does.
    const auto missing = readPresetSummary (home.folder().getChildFile ("missing.xml"));
    EXPECT_TRUE (missing.reverb.isEmpty());
    EXPECT_FALSE (missing.selfOsc);
}

// Reads the hand-made fixtures directly, so no config home is needed.
TEST (PresetSummary, FactoryFiles)
{
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"Deep Cavern", "Void", false}, // stores mode 4
        {"Drifting Nebula", "Deep Space", false}, {"Broken Radio", "Aurora", true},
        {"Celestial", "Nebula", false},           {"Arctic Storms", "Void", true},
    };
    for (const auto& [name, reverb, selfOsc] : cases)
    {
        const auto summary = readPresetSummary (fixture (name));
        EXPECT_EQ (summary.reverb, juce::String (reverb)) << name;
        EXPECT_EQ (summary.selfOsc, selfOsc) << name;
    }
}
} // namespace
