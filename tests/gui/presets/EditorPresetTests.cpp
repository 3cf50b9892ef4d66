/*
 * Drives the preset browser through a full editor session that uses a private configuration
 * folder. The tests call the browser's callbacks as the editor wires them, then check the
 * processor's parameters, its preset name, the selector's text, the files on disk and any alert
 * boxes. The EditorPresets fixture gives each test its own folder and its own open editor. Its
 * helpers build paths to user and factory files, read every parameter value and render the rows as
 * names with a user marker. bytesOf and writeText let tests plant exact file contents, including
 * damaged, foreign and empty files, and compare them afterwards.
 */
#include "editor/presets/PresetBrowser.h"
#include "gui/presets/PresetGuiHelpers.h"
#include "presets/PresetActions.h"
#include "presets/PresetManager.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace PresetGui;
using Names = std::vector<std::string>;

namespace
{
// Reads the whole file as raw bytes so that a test can show a file was left byte for byte as it
// was.
std::string bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block.toString().toStdString();
}

// Writes exactly `text`, also none (the framework's own call deletes a file
// for empty text).
void writeText (const juce::File& file, const std::string& text)
{
    // The parent folder is created first, so a file can be planted in a user folder that does not
    // exist yet, or below a name that then becomes a folder.
    file.getParentDirectory().createDirectory();
    juce::FileOutputStream out (file);
    // A FileOutputStream opened on an existing file starts at its end. Rewinding and truncating it
    // means longer old contents cannot survive behind the new text.
    out.setPosition (0);
    out.truncate();
    out.write (text.data(), text.size());
}

// Each test has a configuration folder of its own, with the factory bank the
// processor installs, and an open editor.
struct EditorPresets : ::testing::Test
{
    // Members are built in declaration order and destroyed in reverse, so the configuration folder
    // is set up before the session exists and is torn down only after it is gone.
    ScopedConfigHome home;
    EditorSession s;

    // Casting to a reference throws std::bad_cast if the probe's component is not a PresetBrowser,
    // which fails the test instead of using a wrong object.
    PresetBrowser& browser() { return dynamic_cast<PresetBrowser&> (EditorProbe::presetBrowser (s.ed())); }
    juce::File user (const char* fileName)
    {
        return PresetManager::getUserPresetsFolder().getChildFile (fileName);
    }
    juce::File factory (const char* name)
    {
        return PresetManager::getFactoryPresetsFolder().getChildFile (juce::String (name) + ".xml");
    }
    juce::String presetName() { return s.processor().getPresetName(); }
    juce::String selectorText() { return EditorProbe::presetSelector (s.ed()).getText(); }

    // getValue gives each parameter's normalised value in the processor's order, so comparing two
    // vectors compares the whole state exactly.
    std::vector<float> allValues()
    {
        std::vector<float> values;
        for (auto* parameter : s.processor().getParameters())
            values.push_back (parameter->getValue());
        return values;
    }

    // "Name" for a factory row, "Name (user)" for a user row, in row order.
    Names rows()
    {
        Names names;
        for (const auto& row : browser().rows)
            names.push_back (row.name.toStdString() + (row.isFactory ? "" : " (user)"));
        return names;
    }

    bool listed (const std::string& row)
    {
        const auto all = rows();
        return std::find (all.begin(), all.end(), row) != all.end();
    }

    // togglePresetBrowser flips visibility, so it is called only while the browser is hidden;
    // calling open twice leaves the browser open.
    void open()
    {
        if (!browser().isVisible())
            s.ed().togglePresetBrowser();
    }
};

TEST_F (EditorPresets, OpeningListsEveryPresetAtTheWindowsZoom)
{
    ASSERT_TRUE (PresetActions::writePreset (s.processor().parameters, user ("Mine.xml")));
    s.processor().setPresetName ("Abyss");
    open();
    // The count covers the installed factory bank plus the single user file written above.
    EXPECT_EQ (browser().rows.size(), 17u);
    // The rows start sorted by name ascending, which puts "Abyss" first.
    EXPECT_EQ (rows().front(), "Abyss");
    EXPECT_TRUE (listed ("Mine (user)"));
    EXPECT_EQ (browser().currentPresetName, "Abyss");
    for (const auto& row : browser().rows)
    {
        if (row.name == "Deep Cavern")
        {
            EXPECT_EQ (row.reverb, "Void");
        }
        if (row.name == "Broken Radio")
        {
            EXPECT_TRUE (row.selfOsc);
        }
    }

    // 1120 wide: zoom 1.4, rows int(44.8) high; the browser follows a resize.
    EXPECT_FLOAT_EQ (browser().scale, 1.4f);
    EXPECT_EQ (browser().getListBox().getRowHeight(), 44);
    // At 1600 wide the zoom becomes 2.0 and rows become 32 × 2 = 64 high. The browser then fills
    // the window below an 84-pixel band.
    s.ed().setSize (1600, expectedEditorHeight (1600, 0));
    EXPECT_FLOAT_EQ (browser().scale, 2.0f);
    EXPECT_EQ (browser().getListBox().getRowHeight(), 64);
    EXPECT_EQ (browser().getBounds(), juce::Rectangle<int> (0, 84, 1600, s.ed().getHeight() - 84));
    // After the resize, the list box must sit where the browser's own geometry places it.
    EXPECT_EQ (browser().getListBox().getBounds(), browser().geometry().list);
}

TEST_F (EditorPresets, LoadingSetsTheParametersAndTheNameAndClosesTheBrowser)
{
    open();
    // Calling the browser's onLoadPreset runs the editor's load handler directly, without a click.
    browser().onLoadPreset (factory ("Abyss"));
    EXPECT_FALSE (browser().isVisible());
    EXPECT_TRUE (EditorProbe::reverbModeBox (s.ed()).isVisible());
    EXPECT_EQ (presetName(), "Abyss");
    EXPECT_EQ (selectorText(), "Abyss");
    EXPECT_NEAR (s.parameter ("bigness"), 0.4021406f, 1.0e-6f);
    EXPECT_EQ (s.parameter ("highcut"), 14120.0f);
    EXPECT_EQ (EditorProbe::reverbModeBox (s.ed()).getSelectedId(), 4); // Void

    // A user preset written from other settings comes back exactly.
    s.setParameter ("reverbmode", 1.0f);
    s.setParameter ("drywet", 0.25f);
    const auto saved = allValues();
    // The name is passed without an extension; the file is written as Mine.xml, which is loaded
    // below.
    s.ed().savePresetAs (user ("Mine"));
    browser().onInit();
    ASSERT_NE (allValues(), saved);
    open();
    browser().onLoadPreset (user ("Mine.xml"));
    EXPECT_EQ (allValues(), saved);
    EXPECT_EQ (presetName(), "Mine");
    // A reverbmode of 1.0 shows in the box as item id 2.
    EXPECT_EQ (EditorProbe::reverbModeBox (s.ed()).getSelectedId(), 2);
    EXPECT_FALSE (browser().isVisible());
}

TEST_F (EditorPresets, AFileThatCannotBeLoadedChangesNothing)
{
    s.setParameter ("drywet", 0.3f);
    s.processor().setPresetName ("Before");
    const auto before = allValues();
    // Three unusable files: XML cut off inside a tag, a well-formed document with another root
    // element, and an empty file.
    const std::pair<const char*, const char*> files[] = {
        {"Damaged.xml", "<STATE><PARAM id=\"drywet\" value=\"1.0\"/"},
        {"Foreign.xml", "<OTHER><PARAM id=\"drywet\" value=\"1.0\"/></OTHER>"},
        {"Empty.xml", ""},
    };
    for (const auto& [name, content] : files)
    {
        SCOPED_TRACE (name);
        writeText (user (name), content);
        open();
        browser().onLoadPreset (user (name));
        EXPECT_EQ (allValues(), before);
        EXPECT_EQ (presetName(), "Before");
        // A load that fails still closes the browser.
        EXPECT_FALSE (browser().isVisible());
    }
    // Here the browser is already closed and no such file exists; the values must still be
    // untouched.
    browser().onLoadPreset (user ("Missing.xml"));
    EXPECT_EQ (allValues(), before);
}

TEST_F (EditorPresets, InitSetsEveryDefaultAndKeepsTheBrowserOpen)
{
    // Loading a factory preset first moves the parameters off their defaults, so Init has
    // something to reset.
    browser().onLoadPreset (factory ("Broken Radio"));
    open();
    writeText (user ("Behind.xml"), "<STATE/>"); // appears behind the browser's back
    // Init reads the folder again, so a file written while the browser was open shows up as a row.
    browser().onInit();
    EXPECT_TRUE (listed ("Behind (user)"));
    for (auto* parameter : s.processor().getParameters())
        EXPECT_FLOAT_EQ (parameter->getValue(), parameter->getDefaultValue()) << parameter->getName (40);
    EXPECT_EQ (presetName(), "Init");
    EXPECT_EQ (selectorText(), "Init");
    EXPECT_EQ (browser().currentPresetName, "Init");
    EXPECT_TRUE (browser().isVisible());
}

// Through the browser's own answer to its rename prompt, as a user does it.
TEST_F (EditorPresets, RenameMovesUserPresetsAndCarriesTheCurrentName)
{
    // Two user presets: the first rename hits the current preset and the second does not.
    s.ed().savePresetAs (user ("Mine"));
    s.ed().savePresetAs (user ("Other"));
    browser().onLoadPreset (user ("Mine.xml"));
    open();

    // Spaces around the typed name are trimmed before the file is renamed. Because this file is
    // the current preset, the processor's name, the selector and the browser's marker all follow.
    browser().renameAnswered (user ("Mine.xml"), "Mine", "  Yours ");
    EXPECT_EQ (presetName(), "Yours");
    EXPECT_EQ (selectorText(), "Yours");
    EXPECT_TRUE (listed ("Yours (user)"));
    EXPECT_FALSE (listed ("Mine (user)"));
    EXPECT_EQ (browser().currentPresetName, "Yours");

    browser().renameAnswered (user ("Other.xml"), "Other", "Third");
    EXPECT_EQ (presetName(), "Yours"); // not the current preset
    EXPECT_TRUE (listed ("Third (user)"));
    EXPECT_TRUE (openAlerts().empty());

    // Refused: a taken name, a path, a factory file. Each shows the box and
    // leaves every file where it was.
    const auto before = rows();
    // Each entry holds the file to rename, its old name and the text the user typed.
    const std::tuple<juce::File, const char*, const char*> refused[] = {
        {user ("Third.xml"), "Third", "Yours"}, {user ("Third.xml"), "Third", "../Escaped"},
        {user ("Third.xml"), "Third", "a/b"},   {user ("Third.xml"), "Third", ".."},
        {factory ("Abyss"), "Abyss", "Mine"},
    };
    for (const auto& [file, oldName, typed] : refused)
    {
        SCOPED_TRACE (typed);
        browser().renameAnswered (file, oldName, typed);
        auto* failed = theAlert();
        ASSERT_NE (failed, nullptr);
        EXPECT_EQ (failed->getName(), "Rename failed");
        press (failed, "OK");
        EXPECT_EQ (rows(), before);
        // The source file is still on disk, and comparing rows with before shows that no file
        // appeared or vanished.
        EXPECT_TRUE (file.existsAsFile());
    }
    EXPECT_EQ (PresetManager::getPresetsFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories),
               2); // "Factory" and "User", nothing escaped
    EXPECT_EQ (presetName(), "Yours");

    // The same name is no change at all.
    const auto content = bytesOf (user ("Yours.xml"));
    // A name that trims to the current one reports success but writes nothing: the bytes compare
    // equal.
    EXPECT_TRUE (browser().onRenamePreset (user ("Yours.xml"), "Yours "));
    EXPECT_EQ (bytesOf (user ("Yours.xml")), content);
    EXPECT_EQ (presetName(), "Yours");
}

TEST_F (EditorPresets, DeleteRemovesUserPresetsAndKeepsTheCurrentName)
{
    s.ed().savePresetAs (user ("Mine"));
    open();
    EXPECT_TRUE (listed ("Mine (user)"));
    // deleteConfirmed is the step that runs after the user agrees. The preset name stays "Mine"
    // even though its file is gone.
    browser().deleteConfirmed (user ("Mine.xml"));
    EXPECT_FALSE (user ("Mine.xml").exists());
    EXPECT_FALSE (listed ("Mine (user)"));
    EXPECT_EQ (presetName(), "Mine");
    EXPECT_EQ (selectorText(), "Mine");

    // The handler refuses a factory file and returns false.
    EXPECT_FALSE (browser().onDeletePreset (factory ("Abyss")));
    EXPECT_TRUE (factory ("Abyss").existsAsFile());
}

TEST_F (EditorPresets, SaveAsAddsXmlOnlyWithoutExtensionAndListsUserFiles)
{
    open();
    s.ed().savePresetAs (user ("Pad"));
    EXPECT_TRUE (user ("Pad.xml").existsAsFile());
    EXPECT_EQ (presetName(), "Pad");
    EXPECT_EQ (selectorText(), "Pad");
    EXPECT_TRUE (listed ("Pad (user)"));
    EXPECT_EQ (browser().currentPresetName, "Pad");

    // A name that already has an extension is used as it stands, ".txt" or the ".2" of "Pad v1.2"
    // alike, with no ".xml" added.
    s.ed().savePresetAs (user ("notes.txt"));
    s.ed().savePresetAs (user ("Pad v1.2"));
    EXPECT_TRUE (user ("notes.txt").existsAsFile());
    EXPECT_TRUE (user ("Pad v1.2").existsAsFile());
    // The preset name drops only the last extension, so "Pad v1.2" becomes "Pad v1"; that file is
    // not listed as a row.
    EXPECT_EQ (presetName(), "Pad v1");
    EXPECT_FALSE (listed ("Pad v1 (user)"));

    const auto files = PresetManager::getUserPresetsFolder().getNumberOfChildFiles (juce::File::findFiles);
    // An empty File stands for a dismissed chooser: nothing is written, the name does not change
    // and no box opens.
    s.ed().savePresetAs (juce::File()); // cancelled
    EXPECT_EQ (PresetManager::getUserPresetsFolder().getNumberOfChildFiles (juce::File::findFiles), files);
    EXPECT_EQ (presetName(), "Pad v1");
    EXPECT_TRUE (openAlerts().empty());
}

// The chooser asked about "Abyss"; "Abyss.xml" is another file, and is not
// replaced without asking.
TEST_F (EditorPresets, SaveAsAsksBeforeReplacingTheFileWithXmlAdded)
{
    // The file holds known bytes so that a cancelled replace can be told apart from an accepted
    // one.
    writeText (user ("Abyss.xml"), "mine");
    s.processor().setPresetName ("Before");
    s.ed().savePresetAs (user ("Abyss"));
    auto* question = theAlert();
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->getName(), "Replace preset");
    EXPECT_EQ (messageOf (*question), "\"Abyss.xml\" already exists. Replace it?");
    EXPECT_EQ (question->getAlertType(), juce::MessageBoxIconType::QuestionIcon);
    EXPECT_EQ (buttonsOf (*question), (Names{"Replace", "Cancel"}));
    press (question, "Cancel");
    EXPECT_EQ (bytesOf (user ("Abyss.xml")), "mine");
    EXPECT_EQ (presetName(), "Before");

    s.ed().savePresetAs (user ("Abyss"));
    press (theAlert(), "Replace");
    // After "Replace" the file holds the preset, and the name follows the name the chooser
    // returned.
    EXPECT_NE (bytesOf (user ("Abyss.xml")), "mine");
    EXPECT_EQ (presetName(), "Abyss");

    // A file chosen with its extension was asked about by the chooser itself.
    s.ed().savePresetAs (user ("Abyss.xml"));
    EXPECT_TRUE (openAlerts().empty());
}

TEST_F (EditorPresets, AFailedSaveSaysSoAndKeepsTheName)
{
    const auto blocked = user ("Blocked.xml");
    // Writing a file inside "Blocked.xml" makes that path a folder. Saving the preset there then
    // fails, while the planted file survives.
    writeText (blocked.getChildFile ("inside"), "kept");
    s.processor().setPresetName ("Before");
    s.tick(); // the selector follows the name on the timer
    s.ed().savePresetAs (blocked);
    auto* failed = theAlert();
    ASSERT_NE (failed, nullptr);
    EXPECT_EQ (failed->getName(), "Save failed");
    EXPECT_EQ (messageOf (*failed),
               "The preset could not be written to \"" + blocked.getFullPathName() + "\".");
    EXPECT_EQ (failed->getAlertType(), juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (buttonsOf (*failed), (Names{"OK"}));
    press (failed, "OK");
    EXPECT_EQ (presetName(), "Before");
    EXPECT_EQ (selectorText(), "Before");
    EXPECT_EQ (bytesOf (blocked.getChildFile ("inside")), "kept");
}

// A host may close the window while a question is open: the question goes
// with it, and an answer already on its way changes nothing.
TEST_F (EditorPresets, ClosingTheWindowClosesItsQuestions)
{
    writeText (user ("Abyss.xml"), "mine");
    s.ed().savePresetAs (user ("Abyss"));
    juce::Component::SafePointer<juce::AlertWindow> question (theAlert());
    ASSERT_NE (question, nullptr);
    question->exitModalState (1); // "Replace", not yet delivered
    // Closing the editor deletes the open question, which the SafePointer sees as null. Pumping
    // messages then gives any queued answer a chance to run, and both the file and the name must
    // stay unchanged.
    s.close();
    EXPECT_EQ (question, nullptr);
    pumpMessages (30);
    EXPECT_EQ (bytesOf (user ("Abyss.xml")), "mine");
    EXPECT_EQ (presetName(), "Init");

    // The editor is opened again to check that the rename failure box also closes with the window.
    s.open();
    open();
    browser().promptRename (0); // a factory row: nothing
    browser().renameAnswered (user ("Abyss.xml"), "Abyss", "../Out");
    juce::Component::SafePointer<juce::AlertWindow> failed (theAlert());
    ASSERT_NE (failed, nullptr);
    s.close();
    EXPECT_EQ (failed, nullptr);
    pumpMessages (30);
    EXPECT_TRUE (openAlerts().empty());
}
} // namespace
