/*
 * Tests planRender and createOutputFolders. planRender turns the inputs, output and options into
 * jobs (one input file to one output WAV), skipped inputs with reasons, and a usageError. The
 * fixture makes a temporary folder the working directory, so relative paths resolve inside it.
 * touch creates files, plan builds RenderOptions for planRender, and outputs lists the job outputs
 * relative to that folder.
 */
#include "render/RenderPlan.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
// Only files with these extensions count as audio when a folder is expanded, which is why
// notes.txt never gets a job.
const juce::StringArray audioExtensions{".wav", ".aiff", ".aif", ".flac", ".ogg"};

// A scratch folder that is the working directory while the test runs.
class RenderPlanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root.createDirectory();
        // The working directory is process-wide, so it is saved here and restored in TearDown
        // before the folder is deleted.
        previous = juce::File::getCurrentWorkingDirectory();
        root.setAsCurrentWorkingDirectory();
    }
    void TearDown() override
    {
        previous.setAsCurrentWorkingDirectory();
        root.deleteRecursively();
    }

    juce::File touch (const juce::String& relativePath)
    {
        const auto file = root.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("x");
        return file;
    }

    RenderPlan plan (std::vector<juce::String> inputs, const juce::String& output, bool recursive = false,
                     const juce::String& suffix = {}, bool force = false)
    {
        RenderOptions options;
        options.inputs = std::move (inputs);
        options.output = output;
        options.recursive = recursive;
        options.suffix = suffix;
        options.force = force;
        return planRender (options, audioExtensions);
    }

    juce::StringArray outputs (const RenderPlan& p)
    {
        juce::StringArray paths;
        for (const auto& job : p.jobs)
            paths.add (job.output.getRelativePathFrom (root));
        return paths;
    }

    juce::File root = juce::File::createTempFile ("halvenor-plan");
    juce::File previous;
};
} // namespace

TEST_F (RenderPlanTest, OneFileGoesToTheNamedFileOrIntoANamedFolder)
{
    touch ("in/take.flac");
    // A single input written to a .wav name that does not exist becomes exactly that file.
    EXPECT_EQ (outputs (plan ({"in/take.flac"}, "wet.wav")), juce::StringArray ("wet.wav"));
    // A trailing slash names a folder; the input's base name gets the suffix, and the extension
    // becomes .wav.
    EXPECT_EQ (outputs (plan ({"in/take.flac"}, "renders/", false, "-verb")),
               juce::StringArray ("renders/take-verb.wav"));
    // A name without an extension is also treated as a folder.
    EXPECT_EQ (outputs (plan ({"in/take.flac"}, "renders")), juce::StringArray ("renders/take.wav"));
    root.getChildFile ("existing.wav").createDirectory();
    // An existing directory is used as a folder even if its name ends in .wav.
    EXPECT_EQ (outputs (plan ({"in/take.flac"}, "existing.wav")),
               juce::StringArray ("existing.wav/take.wav"));
    // A single-file output whose name does not end in .wav is a usage error.
    EXPECT_TRUE (plan ({"in/take.flac"}, "take.flac").usageError.contains ("the output is a WAV file"));
}

TEST_F (RenderPlanTest, SeveralFilesAndFoldersKeepTheirNamesAndRecursionRepeatsTheLayout)
{
    touch ("a.wav");
    touch ("lines/b.aiff");
    touch ("lines/Line 10.ogg");
    touch ("lines/Line 2.wav");
    touch ("lines/notes.txt");
    touch ("lines/.hidden.wav");
    touch ("lines/act1/c.flac");
    touch ("lines/.cache/d.wav");

    const auto flat = plan ({"a.wav", "lines"}, "out", false, "_rev");
    EXPECT_EQ (outputs (flat), juce::StringArray ({"out/a_rev.wav", "out/b_rev.wav", "out/Line 2_rev.wav",
                                                   "out/Line 10_rev.wav"}));
    EXPECT_TRUE (flat.usageError.isEmpty()) << flat.usageError;

    const auto deep = plan ({"lines"}, "out", true);
    // Recursion repeats act1 under out and lists it before the folder's own files, while the
    // hidden .cache folder is skipped.
    EXPECT_EQ (outputs (deep),
               juce::StringArray ({"out/act1/c.wav", "out/b.wav", "out/Line 2.wav", "out/Line 10.wav"}));
}

TEST_F (RenderPlanTest, MissingAndSpecialInputsAreSkippedNotFatal)
{
    touch ("a.wav");
    root.getChildFile ("empty").createDirectory();
    ASSERT_EQ (::mkfifo (root.getChildFile ("pipe.wav").getFullPathName().toRawUTF8(), 0600), 0);
    // A missing file, a FIFO and an empty folder are skipped in the order given, with reasons; the
    // usable input is still planned and there is no usage error.
    const auto p = plan ({"a.wav", "gone.wav", "pipe.wav", "empty"}, "out");
    EXPECT_TRUE (p.usageError.isEmpty()) << p.usageError;
    EXPECT_EQ (outputs (p), juce::StringArray ("out/a.wav"));
    ASSERT_EQ (p.skipped.size(), 3u);
    EXPECT_EQ (p.skipped[0].reason, "no such file or folder");
    EXPECT_EQ (p.skipped[1].reason, "is not a regular file");
    EXPECT_TRUE (p.skipped[2].reason.startsWith ("holds no audio files"));
}

TEST_F (RenderPlanTest, RefusesWhatWouldReplaceOrCollide)
{
    touch ("a.wav");
    touch ("b/a.flac");
    touch ("taken.wav");
    touch ("file");

    const struct
    {
        std::vector<juce::String> inputs;
        juce::String output;
        bool force;
        const char* mentions;
    } cases[] = {
        {{"a.wav", "b/a.flac"}, "out", false, "would both be written to"},
        {{"a.wav"}, "taken.wav", false, "exists; --force replaces"},
        {{"a.wav"}, "a.wav", true, "is one of the inputs"},
        {{"a.wav", "taken.wav"}, ".", true, "is one of the inputs"},
        {{"a.wav", "taken.wav"}, "file", false, "is a file"},
    };
    for (const auto& c : cases)
    {
        const auto p = plan (c.inputs, c.output, false, {}, c.force);
        EXPECT_TRUE (p.usageError.contains (c.mentions)) << c.output << ": " << p.usageError;
        // Since every case names a message, this confirms that each of them produced a usage
        // error.
        EXPECT_EQ (p.usageError.isEmpty(), juce::String (c.mentions).isEmpty()) << p.usageError;
    }
    // With force, an existing output that is not an input may be replaced.
    EXPECT_TRUE (plan ({"a.wav"}, "taken.wav", false, {}, true).usageError.isEmpty());
}

TEST_F (RenderPlanTest, CreatesTheOutputFoldersOnlyWhenAsked)
{
    touch ("in/x/a.wav");
    const auto p = plan ({"in"}, "deep/out", true);
    // Planning alone creates nothing on disk; createOutputFolders creates the whole tree that
    // recursion needs, here deep/out/x.
    EXPECT_FALSE (root.getChildFile ("deep").exists());
    juce::String error;
    ASSERT_TRUE (createOutputFolders (p, error)) << error;
    EXPECT_TRUE (root.getChildFile ("deep/out/x").isDirectory());
}
