#include "gui/EditorProbe.h"

#include "editor/InfoPanelComponent.h"
#include "editor/presets/PresetBrowser.h"
#include "platform/DesktopOpener.h"
#include "presets/PresetManager.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TestEnvironment.h"
#include "update/UpdatePopup.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Folders and links go to the desktop as one argument of a child process,
// never through a shell: a stand-in "xdg-open" first on PATH records the
// arguments it gets, and names built to run commands in a shell run nothing.
namespace
{
// A stand-in opener on PATH. Each run leaves its arguments, NUL-separated, in
// the record file, written whole in one rename.
class FakeOpener
{
public:
    FakeOpener()
        : bin (home.folder().getChildFile ("bin"))
        , record (home.folder().getChildFile ("opened"))
        , path ("PATH", (bin.getFullPathName() + ":" + juce::String (std::getenv ("PATH"))).toStdString())
        , recordVariable ("HALVENOR_TEST_OPENED", record.getFullPathName().toStdString())
    {
        bin.createDirectory();
        const auto script = bin.getChildFile (DesktopOpener::program);
        script.replaceWithText ("#!/bin/sh\n"
                                "printf '%s\\0' \"$@\" > \"$HALVENOR_TEST_OPENED.part\"\n"
                                "mv \"$HALVENOR_TEST_OPENED.part\" \"$HALVENOR_TEST_OPENED\"\n",
                                false, false, "\n");
        script.setExecutePermission (true);
    }

    // The arguments of the one run since the last call, once it has ended
    // and been reaped; nothing if there was none.
    std::optional<std::vector<std::string>> nextRun()
    {
        const auto end = juce::Time::getMillisecondCounter() + 10000; // hang guard
        while ((!record.existsAsFile() || DesktopOpener::getNumUnreaped() > 0) &&
               juce::Time::getMillisecondCounter() < end)
            pumpMessages (20);
        if (!record.existsAsFile())
            return std::nullopt;
        juce::MemoryBlock bytes;
        record.loadFileAsData (bytes);
        record.deleteFile();
        std::vector<std::string> arguments;
        std::string current;
        for (size_t i = 0; i < bytes.getSize(); ++i)
        {
            const auto c = static_cast<char> (bytes[i]);
            if (c == '\0')
                arguments.push_back (std::exchange (current, {}));
            else
                current += c;
        }
        return arguments;
    }

    const juce::File& root() const { return home.folder(); }

private:
    ScopedConfigHome home;
    juce::File bin, record;
    ScopedEnvironmentVariable path, recordVariable;
};

// Names a shell would act on: command substitutions, quotes, separators, a
// leading '-' that a program would take for an option.
const char* const shellBait = "-rf $(touch MARK) `touch MARK` \"q\" 'a' ; touch MARK & | x";

bool anyMarkerUnder (const juce::File& folder)
{
    return folder.findChildFiles (juce::File::findFiles, true, "MARK").size() > 0 ||
           juce::File::getCurrentWorkingDirectory().getChildFile ("MARK").exists();
}
} // namespace

// "Folder" in the preset browser: the presets folder of a configuration
// folder whose name is bait, opened as exactly that one argument.
TEST (DesktopOpener, ThePresetsFolderOpensAsOneArgumentWithoutAShell)
{
    FakeOpener opener;
    const auto bait = opener.root().getChildFile (shellBait);
    ASSERT_TRUE (bait.createDirectory());
    const ScopedEnvironmentVariable configHome ("XDG_CONFIG_HOME", bait.getFullPathName().toStdString());

    EditorSession s;
    auto& browser = dynamic_cast<PresetBrowser&> (EditorProbe::presetBrowser (s.ed()));
    ASSERT_TRUE (browser.onOpenFolder != nullptr);
    browser.onOpenFolder();

    const auto run = opener.nextRun();
    ASSERT_TRUE (run.has_value());
    const auto folder = PresetManager::getPresetsFolder().getFullPathName().toStdString();
    EXPECT_EQ (*run, std::vector<std::string> ({folder}));
    EXPECT_EQ (folder.front(), '/');
    EXPECT_NE (folder.find (shellBait), std::string::npos);
    EXPECT_FALSE (anyMarkerUnder (opener.root()));
}

// The other doors to the desktop: links as they are, the info window's and
// the update popup's default openers, and no zombie left behind.
TEST (DesktopOpener, LinksOpenAsOneArgumentAndChildrenAreReaped)
{
    FakeOpener opener;
    const std::string targets[] = {
        "https://trnw.example/get?a=1&b=$(touch MARK)#`touch MARK`",
        "mailto:support@trnw.example?subject=Halvenor%20bug%20report",
        opener.root().getChildFile (shellBait).getFullPathName().toStdString(),
    };
    for (const auto& target : targets)
    {
        SCOPED_TRACE (target);
        const auto child = DesktopOpener::open (juce::String::fromUTF8 (target.c_str()));
        ASSERT_TRUE (child.has_value());
        const auto run = opener.nextRun();
        ASSERT_TRUE (run.has_value());
        EXPECT_EQ (*run, std::vector<std::string> ({target}));
        // A zombie would still answer; a reaped child is gone.
        EXPECT_EQ (::kill (*child, 0), -1);
        EXPECT_EQ (errno, ESRCH);
    }
    EXPECT_FALSE (anyMarkerUnder (opener.root()));

    // What would read as an option is not handed over at all.
    EXPECT_FALSE (DesktopOpener::open (juce::String ("--help")).has_value());
    EXPECT_FALSE (DesktopOpener::open (juce::String()).has_value());
    EXPECT_EQ (DesktopOpener::getNumUnreaped(), 0);

    InfoPanelComponent panel;
    panel.openLink (juce::URL (InfoPanelComponent::bugReportAddress));
    EXPECT_EQ (opener.nextRun(), std::vector<std::string> ({InfoPanelComponent::bugReportAddress}));

    UpdatePopup popup ("2.0.0", "https://trnw.example/get", {});
    popup.openInBrowser (juce::URL ("https://trnw.example/get"));
    EXPECT_EQ (opener.nextRun(), std::vector<std::string> ({"https://trnw.example/get"}));
}
