#include "RenderFixture.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <string>
#include <thread>

namespace
{
using RenderRefusals = RenderFixture;

bool anyTemporaryFileIn (const juce::File& folder)
{
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, ".*", juce::File::findFiles))
        if (entry.getFile().getFileName().contains (".wav."))
            return true;
    return false;
}
} // namespace

TEST_F (RenderRefusals, BadUsageWritesNothingAndExitsWithTwo)
{
    input ("in.wav", noiseBursts (2, 48000.0, 4800, 1));
    input ("other/in.wav", noiseBursts (2, 48000.0, 4800, 2));
    file ("taken.wav").replaceWithText ("x");
    file ("broken.xml").replaceWithText ("<STATE><PARAM id=");
    file ("notes.txt").replaceWithText ("not a preset");

    const struct
    {
        juce::StringArray arguments;
        const char* mentions;
    } cases[] = {
        {{"-o", "out/x.wav"}, "no input files given"},
        {{"in.wav"}, "no output given"},
        {{"--bogus", "-o", "out/x.wav", "in.wav"}, "unknown option \"--bogus\""},
        {{"--block", "0", "-o", "out/x.wav", "in.wav"}, "--block: \"0\""},
        {{"--tempo", "1000", "-o", "out/x.wav", "in.wav"}, "20 to 999 BPM"},
        {{"--tail", "long", "-o", "out/x.wav", "in.wav"}, "--tail"},
        {{"--format", "s8", "-o", "out/x.wav", "in.wav"}, "f32, s16, s24"},
        {{"--preset", "Nowhere", "-o", "out/x.wav", "in.wav"}, "no preset named \"Nowhere\""},
        {{"--preset-file", "missing.xml", "-o", "out/x.wav", "in.wav"}, "does not exist"},
        {{"--preset-file", "broken.xml", "-o", "out/x.wav", "in.wav"}, "is not a Halvenor preset"},
        {{"--preset-file", "notes.txt", "-o", "out/x.wav", "in.wav"}, "is not a Halvenor preset"},
        {{"--preset-file", "other", "-o", "out/x.wav", "in.wav"}, "is not a regular file"},
        {{"--set", "wetness=1", "-o", "out/x.wav", "in.wav"},
         "no parameter has the id \"wetness\"; the ids are bypass, "},
        {{"--set", "drywet=2", "-o", "out/x.wav", "in.wav"},
         "\"2\" is out of range for drywet (Dry/Wet); allowed: 0 to 1"},
        {{"--set", "reverbmode=Hall", "-o", "out/x.wav", "in.wav"}, "Deep Space, Nebula, Aurora, Void"},
        {{"--set", "highcut=50%", "-o", "out/x.wav", "in.wav"}, "only percentage controls take"},
        {{"-o", "taken.wav", "in.wav"}, "exists; --force replaces"},
        {{"-o", "out", "in.wav", "other/in.wav"}, "would both be written to"},
        {{"-f", "-o", "in.wav", "in.wav"}, "is one of the inputs"},
        {{"-o", "taken.wav", "in.wav", "other"}, "is a file"},
    };
    const auto before = snapshot();
    for (const auto& c : cases)
    {
        const auto result = run (c.arguments);
        EXPECT_EQ (result.status, 2) << c.arguments.joinIntoString (" ");
        EXPECT_TRUE (result.errors.contains (c.mentions)) << c.arguments.joinIntoString (" ") << "\n"
                                                          << result.errors;
        EXPECT_TRUE (result.errors.contains ("Nothing was written")) << result.errors;
        EXPECT_EQ (snapshot(), before) << c.arguments.joinIntoString (" ");
    }
}

TEST_F (RenderRefusals, UnreadableInputsAreReportedAndTheOthersStillRender)
{
    input ("good.wav", noiseBursts (2, 48000.0, 4800, 1));
    input ("low.wav", noiseBursts (2, 22050.0, 2205, 1));
    input ("high.wav", noiseBursts (2, 384000.0, 3840, 1));
    input ("surround.wav", noiseBursts (3, 48000.0, 4800, 1));
    file ("text.wav").replaceWithText ("RIFF but not really");
    TestAudio empty;
    empty.channels.assign (2, {});
    input ("empty.wav", empty);

    const auto result = run ({"--tail", "0", "-q", "-o", "out", "good.wav", "low.wav", "high.wav",
                              "surround.wav", "text.wav", "missing.wav", "empty.wav"});
    EXPECT_EQ (result.status, 1);
    for (const auto* message :
         {"error: low.wav: has a sample rate of 22050 Hz; Halvenor renders 44100 to 192000 Hz",
          "error: high.wav: has a sample rate of 384000 Hz",
          "error: surround.wav: has 3 channels; only mono and stereo are rendered",
          "error: text.wav: not a readable WAV, AIFF, FLAC or Ogg Vorbis file",
          "error: missing.wav: no such file or folder"})
        EXPECT_TRUE (result.errors.contains (message)) << message << "\n" << result.errors;
    EXPECT_EQ (readAudio (file ("out/good.wav")).frames(), 4800);
    EXPECT_EQ (readAudio (file ("out/empty.wav")).frames(), 0); // empty in, empty out
    EXPECT_EQ (file ("out").getNumberOfChildFiles (juce::File::findFiles, "*"), 2);
}

TEST_F (RenderRefusals, AnInterruptedRenderLeavesNoPartialFile)
{
    input ("in.wav", noiseBursts (2, 48000.0, 4800, 1));
    file ("out").createDirectory();
    file ("out/notes.txt").replaceWithText ("already here");
    for (const int signal : {SIGINT, SIGTERM})
    {
        // Ten minutes of tail: far longer than the test waits.
        RunningProgram program ({"--tail", "600", "-q", "-o", "out/", "in.wav"}, work, config);
        const auto start = std::chrono::steady_clock::now();
        while (!anyTemporaryFileIn (file ("out")) &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds (60))
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        ASSERT_TRUE (anyTemporaryFileIn (file ("out"))) << "the render never started";
        program.sendSignal (signal);
        const auto result = program.wait();

        EXPECT_EQ (result.status, 128 + signal);
        EXPECT_TRUE (result.errors.contains ("stopped: ")) << result.errors;
        EXPECT_FALSE (file ("out/in.wav").exists());
        EXPECT_FALSE (anyTemporaryFileIn (file ("out")));
        EXPECT_EQ (file ("out").getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
        EXPECT_EQ (file ("out/notes.txt").loadFileAsString(), "already here");
    }
}

namespace
{
// A 16-bit PCM WAV header followed by `dataBytes` bytes of silence, with
// every field open to damage.
std::string wavBytes (uint32_t declaredDataBytes, size_t dataBytes, uint16_t channels = 2,
                      uint32_t rate = 48000, uint16_t bits = 16)
{
    std::string bytes;
    const auto add = [&bytes] (uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes.push_back (static_cast<char> ((value >> (8 * i)) & 0xff));
    };
    bytes += "RIFF";
    add (static_cast<uint32_t> (36 + dataBytes), 4);
    bytes += "WAVEfmt ";
    add (16, 4);
    add (1, 2);
    add (channels, 2);
    add (rate, 4);
    add (rate * channels * bits / 8, 4);
    add (static_cast<uint32_t> (channels * bits / 8), 2);
    add (bits, 2);
    bytes += "data";
    add (declaredDataBytes, 4);
    bytes.append (dataBytes, '\0');
    return bytes;
}

void writeBytes (const juce::File& file, const std::string& bytes)
{
    file.deleteFile();
    file.appendData (bytes.data(), bytes.size());
}
} // namespace

TEST_F (RenderRefusals, DamagedHeadersAreRefusedOrReadOnlyAsFarAsTheFileGoes)
{
    // A header that claims four gigabytes over 400 bytes of audio renders
    // what the file can hold, not hours of silence.
    writeBytes (file ("claims-more.wav"), wavBytes (0xfffffff0u, 400));
    const struct
    {
        const char* name;
        std::string bytes;
    } refused[] = {
        {"no-channels.wav", wavBytes (400, 400, 0)},
        {"no-rate.wav", wavBytes (400, 400, 2, 0)},
        {"many-channels.wav", wavBytes (400, 400, 65535)},
        {"cut-header.wav", wavBytes (400, 400).substr (0, 30)},
        {"empty.wav", {}},
    };
    juce::StringArray arguments{"--tail", "0", "-q", "-o", "out"};
    arguments.add ("claims-more.wav");
    for (const auto& c : refused)
    {
        writeBytes (file (c.name), c.bytes);
        arguments.add (c.name);
    }
    const auto result = run (arguments);
    EXPECT_EQ (result.status, 1);
    for (const auto& c : refused)
        EXPECT_TRUE (result.errors.contains (juce::String ("error: ") + c.name + ": ")) << c.name << "\n"
                                                                                        << result.errors;
    const auto rendered = readAudio (file ("out/claims-more.wav"));
    EXPECT_GE (rendered.frames(), 100);
    EXPECT_LE (rendered.frames(), 111); // the file's size over four bytes a frame
    EXPECT_EQ (file ("out").getNumberOfChildFiles (juce::File::findFiles, "*"), 1);
}

TEST_F (RenderRefusals, ACompressedFileClaimingAnEndlessLengthRendersBoundedOutput)
{
    TestAudio silence;
    silence.sampleRate = 48000.0;
    silence.channels.assign (2, std::vector<float> (4800, 0.0f));
    const auto flac = input ("claims-more.flac", silence, 16);
    juce::MemoryBlock bytes;
    ASSERT_TRUE (flac.loadFileAsData (bytes));
    ASSERT_GT (bytes.getSize(), 26u);
    // The stream information's 36-bit sample count: the low half of byte 21
    // and bytes 22 to 25, here set to all ones (about 68 billion samples).
    auto* data = static_cast<unsigned char*> (bytes.getData());
    data[21] |= 0x0f;
    for (int i = 22; i <= 25; ++i)
        data[i] = 0xff;
    ASSERT_TRUE (flac.replaceWithData (bytes.getData(), bytes.getSize()));

    const auto result = run ({"--tail", "0", "-q", "-o", "out.wav", "claims-more.flac"});
    ASSERT_EQ (result.status, 0) << result.errors;
    const auto rendered = readAudio (file ("out.wav"));
    EXPECT_GE (rendered.frames(), 4800);
    EXPECT_LE (rendered.frames(), static_cast<int> (bytes.getSize()) * 8192);
}
