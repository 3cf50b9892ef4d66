/*
 * Replays each stored input for every fuzz target through that target's entry point within a
 * single test. The fuzzers' own checks report through a handler that turns each report into a test
 * failure tagged with the path of the file being replayed.
 */
#include "fuzz/FuzzTargets.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

// Every committed seed input and every input that once failed a fuzzer goes
// through the fuzzers' checks again, in every build.
namespace
{
struct Target
{
    const char* name;
    void (*run) (const std::uint8_t*, std::size_t);
};

// Each name is also the subfolder name looked up under both corpus and regressions. A target with
// neither folder fails the emptiness check below.
const Target targets[] = {{"state", FuzzTargets::restoreState},  {"preset", FuzzTargets::loadPreset},
                          {"aux", FuzzTargets::restoreAuxState}, {"feed", FuzzTargets::readFeed},
                          {"xml", FuzzTargets::parseXmlText},    {"presetfile", FuzzTargets::readPresetFile}};

juce::Array<juce::File> inputsOf (const char* target)
{
    juce::Array<juce::File> files;
    const juce::File root (HALVENOR_FUZZ_DIR);
    for (const char* kind : {"corpus", "regressions"})
        files.addArray (root.getChildFile (kind).getChildFile (target).findChildFiles (
            juce::File::findFiles | juce::File::ignoreHiddenFiles, false));
    // Sorting fixes the replay order, so a failure shows up in the same sequence on every run.
    files.sort();
    return files;
}
} // namespace

TEST (FuzzReplay, CommittedInputsPassEveryCheck)
{
    juce::String current;
    // The lambda captures current by reference, so each report names whichever file was being
    // replayed when it fired.
    FuzzTargets::setFailureHandler ([&current] (const char* what)
                                    { ADD_FAILURE() << current << ": " << what; });
    for (const auto& target : targets)
    {
        const auto files = inputsOf (target.name);
        EXPECT_FALSE (files.isEmpty()) << target.name;
        for (const auto& file : files)
        {
            current = file.getFullPathName();
            juce::MemoryBlock bytes;
            ASSERT_TRUE (file.loadFileAsData (bytes)) << current;
            target.run (static_cast<const std::uint8_t*> (bytes.getData()), bytes.getSize());
        }
    }
    FuzzTargets::endSession();
}
