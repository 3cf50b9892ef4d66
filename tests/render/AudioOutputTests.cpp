/*
 * Tests StagedWavFile, which writes stereo float samples to a temporary file next to the target
 * WAV; the target only appears once commit succeeds. Each test gets a fresh folder that is created
 * in SetUp and removed in TearDown. The staged helper opens a writer for out.wav at 44100 Hz in
 * the requested sample format. The tests write samples, check the clipped-sample count, commit
 * with or without permission to replace, and read the target back with readAudio to compare frame
 * count, bit depth and sample values.
 */
#include "TestAudio.h"
#include "render/AudioOutput.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class StagedWavFileTest : public ::testing::Test
{
protected:
    void SetUp() override { folder.createDirectory(); }
    void TearDown() override { folder.deleteRecursively(); }

    // The result may be null, and EXPECT_NE does not stop the test, so every caller follows with
    // ASSERT_NE before using the writer.
    std::unique_ptr<StagedWavFile> staged (SampleFormat format)
    {
        juce::String error;
        auto file = StagedWavFile::create (target, 44100.0, format, error);
        EXPECT_NE (file, nullptr) << error;
        return file;
    }

    // createTempFile only names a unique path that does not exist yet; SetUp turns it into the
    // directory that holds both the target and the temporary file.
    juce::File folder = juce::File::createTempFile ("halvenor-output");
    juce::File target = folder.getChildFile ("out.wav");
};
} // namespace

TEST_F (StagedWavFileTest, TheTargetAppearsOnlyWhenCommitted)
{
    auto file = staged (SampleFormat::int24);
    ASSERT_NE (file, nullptr);
    const std::vector<float> samples (1000, 0.25f);
    // The same buffer is passed for left and right, so both channels carry identical data.
    ASSERT_TRUE (file->write (samples.data(), samples.data(), 1000));
    EXPECT_FALSE (target.exists());
    EXPECT_TRUE (file->temporaryFile().existsAsFile());
    // The temporary file is hidden by its leading dot and sits in the target's own folder rather
    // than in a system temp folder.
    EXPECT_TRUE (file->temporaryFile().getFileName().startsWithChar ('.'));
    EXPECT_EQ (file->temporaryFile().getParentDirectory(), folder);

    juce::String error;
    ASSERT_TRUE (file->commit (false, error)) << error;
    // After a successful commit the temporary file no longer exists under its own name.
    EXPECT_FALSE (file->temporaryFile().exists());
    const auto written = readAudio (target);
    EXPECT_EQ (written.frames(), 1000);
    EXPECT_EQ (written.bitsPerSample, 24);
}

TEST_F (StagedWavFileTest, AnUncommittedFileLeavesNothingBehind)
{
    // Declared outside the inner scope so the path can still be checked after the writer has been
    // destroyed without a commit.
    juce::File temporary;
    {
        auto file = staged (SampleFormat::float32);
        ASSERT_NE (file, nullptr);
        const std::vector<float> samples (512, 0.5f);
        file->write (samples.data(), samples.data(), 512);
        temporary = file->temporaryFile();
    }
    EXPECT_FALSE (temporary.exists());
    EXPECT_FALSE (target.exists());
    // A count of zero proves the writer's destructor removed the temporary file and created
    // nothing else.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 0);
}

TEST_F (StagedWavFileTest, AFileThatAppearedMeanwhileIsReplacedOnlyWhenAllowed)
{
    // Both passes reuse the same target: the first checks that a refused commit keeps the foreign
    // content, and the second checks that replacing overwrites it.
    for (const bool replace : {false, true})
    {
        // The target exists before create is called, yet create still succeeds; only commit
        // decides whether an existing target may be replaced.
        target.replaceWithText ("someone else's");
        auto file = staged (SampleFormat::int16);
        ASSERT_NE (file, nullptr);
        const std::vector<float> samples (10, 0.0f);
        file->write (samples.data(), samples.data(), 10);
        juce::String error;
        EXPECT_EQ (file->commit (replace, error), replace) << error;
        EXPECT_EQ (target.loadFileAsString() == "someone else's", !replace);
        // Exactly one entry, the target itself, means the temporary file is cleaned up even when
        // commit refuses.
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
        if (!replace)
        {
            EXPECT_TRUE (error.contains ("appeared while rendering")) << error;
        }
    }
}

TEST_F (StagedWavFileTest, IntegerFormatsRoundToTheNearestStepAndClipAtFullScale)
{
    struct Case
    {
        SampleFormat format;
        int bits;
    };
    for (const auto& c : {Case{SampleFormat::int16, 16}, Case{SampleFormat::int24, 24}})
    {
        // One integer step at this bit depth, 2^-(bits-1); for example, 16 bits gives 2^-15, about
        // 3.05e-5.
        const double step = std::ldexp (1.0, -(c.bits - 1));
        // 0.4 and 0.6 of a step round to 0 and 1 steps; beyond full scale clips.
        const std::vector<float> left{static_cast<float> (0.4 * step),
                                      static_cast<float> (0.6 * step),
                                      static_cast<float> (-0.6 * step),
                                      1.5f,
                                      -1.5f,
                                      0.5f};
        auto file = staged (c.format);
        ASSERT_NE (file, nullptr);
        file->write (left.data(), left.data(), static_cast<int> (left.size()));
        // Only 1.5 and -1.5 exceed full scale; with the same data on both channels that makes 2 x
        // 2 = 4 clipped samples, while 0.5 is not counted.
        EXPECT_EQ (file->clippedSamples(), 4); // two per channel
        juce::String error;
        ASSERT_TRUE (file->commit (true, error)) << error;

        const auto written = readAudio (target);
        ASSERT_EQ (written.frames(), 6);
        EXPECT_EQ (written.bitsPerSample, c.bits);
        const auto& got = written.channels[0];
        EXPECT_EQ (got[0], 0.0f);
        EXPECT_DOUBLE_EQ (got[1], step);
        EXPECT_DOUBLE_EQ (got[2], -step);
        // Positive full scale reads back one step short of 1, because the largest signed integer
        // is 2^(bits-1)-1; for example, 16-bit 32767/32768.
        EXPECT_DOUBLE_EQ (got[3], 1.0 - step);
        // Negative full scale is exactly representable, so -1.5 clips to exactly -1.
        EXPECT_DOUBLE_EQ (got[4], -1.0);
        EXPECT_DOUBLE_EQ (got[5], 0.5);
    }
}

TEST_F (StagedWavFileTest, FloatOutputKeepsEveryBitAndLevelsAboveFullScale)
{
    // A tiny value, a value with many digits and values above 1 must all read back bit for bit,
    // because float output neither quantises nor clips.
    const std::vector<float> left{1.0e-9f, -0.123456789f, 3.5f};
    const std::vector<float> right{-1.0e-9f, 0.987654321f, -2.25f};
    auto file = staged (SampleFormat::float32);
    ASSERT_NE (file, nullptr);
    file->write (left.data(), right.data(), 3);
    EXPECT_EQ (file->clippedSamples(), 0);
    juce::String error;
    ASSERT_TRUE (file->commit (false, error)) << error;
    const auto written = readAudio (target);
    EXPECT_TRUE (written.isFloat);
    EXPECT_EQ (written.channels[0], left);
    EXPECT_EQ (written.channels[1], right);
}

TEST_F (StagedWavFileTest, AFolderThatCannotBeWrittenIsAnErrorNotACrash)
{
    juce::String error;
    // The parent folder "missing" does not exist, so create must return null with a message
    // instead of failing later.
    const auto file =
        StagedWavFile::create (folder.getChildFile ("missing/out.wav"), 48000.0, SampleFormat::int24, error);
    EXPECT_EQ (file, nullptr);
    EXPECT_TRUE (error.contains ("cannot create a file in")) << error;
}
