#pragma once

#include "ProgramRun.h"
#include "TestAudio.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// A working folder for one test and a configuration folder of its own, for
// runs of the built program.
class RenderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        work.createDirectory();
        config.createDirectory();
    }
    void TearDown() override { base.deleteRecursively(); }

    // Runs the program in the working folder. The framework's own failure
    // reports never belong in its output.
    ProgramResult run (const juce::StringArray& arguments)
    {
        auto result = runProgram (arguments, work, config);
        EXPECT_NE (result.status, -1) << "hung: " << arguments.joinIntoString (" ");
        for (const auto* report : {"JUCE Assertion failure", "Leaked objects detected"})
            EXPECT_FALSE (result.errors.contains (report)) << result.errors;
        // A debug build of the framework announces its version on start-up.
        auto lines = juce::StringArray::fromLines (result.errors);
        lines.strings.removeIf ([] (const juce::String& line) { return line.startsWith ("JUCE v"); });
        result.errors = lines.joinIntoString ("\n").trimEnd();
        return result;
    }

    juce::File file (const juce::String& relativePath) const { return work.getChildFile (relativePath); }

    juce::File input (const juce::String& relativePath, const TestAudio& audio, int bits = 32) const
    {
        const auto target = file (relativePath);
        target.getParentDirectory().createDirectory();
        writeAudio (target, audio, bits);
        return target;
    }

    // Every file under the working folder with its size and modification time.
    std::map<std::string, std::string> snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry :
             juce::RangedDirectoryIterator (work, true, "*", juce::File::findFilesAndDirectories))
            files[entry.getFile().getRelativePathFrom (work).toStdString()] =
                std::to_string (entry.getFileSize()) + "@" +
                std::to_string (entry.getModificationTime().toMilliseconds());
        return files;
    }

    juce::File base = juce::File::createTempFile ("halvenor-render-run");
    juce::File work = base.getChildFile ("work");
    juce::File config = base.getChildFile ("config");
};
