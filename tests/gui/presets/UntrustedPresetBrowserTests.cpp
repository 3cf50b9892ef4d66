#include "editor/presets/PresetBrowser.h"
#include "gui/EditorProbe.h"
#include "presets/PresetManager.h"
#include "support/AttackTexts.h"
#include "support/HangGuard.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

// Rows 4 to 6 of the attacks, through the editor as a user meets them:
// opening the preset browser reads every listed file for its row, and a
// double click loads one. Attack files in "User", a named pipe "Pipe.xml"
// and a link "Zero.xml" to /dev/zero used to crash or hang the host there.
namespace
{
struct UntrustedPresetBrowser : ::testing::Test
{
    ScopedConfigHome home;
    EditorSession s;
    juce::File user = PresetManager::getUserPresetsFolder();

    PresetBrowser& browser() { return dynamic_cast<PresetBrowser&> (EditorProbe::presetBrowser (s.ed())); }

    std::vector<float> allValues()
    {
        std::vector<float> values;
        for (auto* parameter : s.processor().getParameters())
            values.push_back (parameter->getValue());
        return values;
    }

    // User rows as "name:reverb".
    std::vector<std::string> userRows()
    {
        std::vector<std::string> rows;
        for (const auto& row : browser().rows)
            if (!row.isFactory)
                rows.push_back (row.name.toStdString() + ":" + row.reverb.toStdString());
        return rows;
    }
};
} // namespace

TEST_F (UntrustedPresetBrowser, OpeningAndLoadingNeitherHangNorChangeAnything)
{
    for (const auto& [name, text] : AttackTexts::all())
        std::ofstream (user.getChildFile (name + ".xml").getFullPathName().toStdString()) << text;
    ASSERT_EQ (::mkfifo (user.getChildFile ("Pipe.xml").getFullPathName().toRawUTF8(), 0644), 0);
    ASSERT_EQ (::symlink ("/dev/zero", user.getChildFile ("Zero.xml").getFullPathName().toRawUTF8()), 0);
    const auto deepCavern = PresetManager::getFactoryPresetsFolder().getChildFile ("Deep Cavern.xml");
    ASSERT_EQ (::symlink (deepCavern.getFullPathName().toRawUTF8(),
                          user.getChildFile ("Linked.xml").getFullPathName().toRawUTF8()),
               0);

    const HangGuard guard ("opening the browser and loading from it", std::chrono::seconds (30));
    s.ed().togglePresetBrowser();
    ASSERT_TRUE (browser().isVisible());
    EXPECT_EQ (browser().rows.size(), 20u);
    EXPECT_EQ (userRows(),
               (std::vector<std::string>{"entity-bomb:", "Linked:Void",
                                         "ninety-thousand-attributes:", "self-referencing-entity:"}));

    s.processor().setPresetName ("Before");
    const auto before = allValues();
    for (const auto* name :
         {"entity-bomb", "ninety-thousand-attributes", "self-referencing-entity", "Pipe", "Zero"})
    {
        s.ed().togglePresetBrowser();
        browser().onLoadPreset (user.getChildFile (juce::String (name) + ".xml"));
        EXPECT_EQ (allValues(), before) << name;
        EXPECT_EQ (s.processor().getPresetName(), "Before") << name;
        EXPECT_FALSE (browser().isVisible()) << name;
    }

    // Control: a link to a regular preset loads like the preset.
    browser().onLoadPreset (user.getChildFile ("Linked.xml"));
    EXPECT_EQ (s.processor().getPresetName(), "Linked");
    EXPECT_EQ (s.parameter ("reverbmode"), 3.0f);
}
