#include "ReferenceRender.h"
#include "RenderFixture.h"

#include <cmath>

namespace
{
// Seconds from the start of `audio` to its first frame at or above -90 dBFS
// at or after `from` seconds; negative when there is none.
double firstSoundAfter (const TestAudio& audio, double from)
{
    for (int i = static_cast<int> (from * audio.sampleRate); i < audio.frames(); ++i)
        for (const auto& channel : audio.channels)
            if (std::abs (channel[static_cast<size_t> (i)]) >= 3.1622776e-5f)
                return i / audio.sampleRate;
    return -1.0;
}

double peakBetween (const TestAudio& audio, double from, double to)
{
    double peak = 0.0;
    for (int i = static_cast<int> (from * audio.sampleRate);
         i < std::min (audio.frames(), static_cast<int> (to * audio.sampleRate)); ++i)
        for (const auto& channel : audio.channels)
            peak = std::max (peak, static_cast<double> (std::abs (channel[static_cast<size_t> (i)])));
    return peak;
}

juce::String presetFileWith (const juce::File& file,
                             const std::vector<std::pair<const char*, const char*>>& values)
{
    juce::String xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<STATE>\n";
    for (const auto& [id, value] : values)
        xml << "  <PARAM id=\"" << id << "\" value=\"" << value << "\"/>\n";
    xml << "</STATE>\n";
    file.replaceWithText (xml);
    return file.getFullPathName();
}

using RenderProgram = RenderFixture;
} // namespace

TEST_F (RenderProgram, OutputIsTheProcessorRunInTheChosenBlocksWithTheLatencyRemoved)
{
    const auto preset = presetFileWith (file ("warm.xml"),
                                        {{"reverbmode", "2.0"}, {"drywet", "0.7"}, {"predelay_sync", "1.0"}});
    const struct
    {
        int channels;
        double rate;
        int frames;
        juce::StringArray settings; // --set values, also given to the reference
        int block;
        double tempo;
        bool withPreset;
        double tailSeconds;
    } cases[] = {
        {2, 48000.0, 20000, {}, 512, 120.0, false, 0.5},
        {1,
         44100.0,
         11111,
         {"reverbmode=Nebula", "drywet=50%", "wobble=0.6", "wobble_sync=on"},
         100,
         87.0,
         false,
         0.25},
        {2, 96000.0, 30000, {"outputgain=-3dB", "derez=30ms"}, 64, 140.0, true, 0.3},
        {2, 192000.0, 9000, {"reverbmode=3", "crush=0.4", "noise=0.3", "drywet=0.5"}, 1, 120.0, false, 0.01},
    };
    for (const auto& c : cases)
    {
        const auto audio = noiseBursts (c.channels, c.rate, c.frames, 7);
        input ("in.wav", audio);
        juce::StringArray arguments{"--format", "f32",
                                    "--tail",   juce::String (c.tailSeconds),
                                    "--block",  juce::String (c.block),
                                    "--tempo",  juce::String (c.tempo),
                                    "-q",       "-f",
                                    "-o",       "out.wav",
                                    "in.wav"};
        RenderOptions options;
        options.blockSize = c.block;
        options.tempo = c.tempo;
        if (c.withPreset)
        {
            arguments.addArray ({"--preset-file", preset});
            options.presetFile = preset;
        }
        for (const auto& setting : c.settings)
        {
            arguments.addArray ({"--set", setting});
            options.settings.emplace_back (setting.upToFirstOccurrenceOf ("=", false, false),
                                           setting.fromFirstOccurrenceOf ("=", false, false));
        }
        const auto result = run (arguments);
        ASSERT_EQ (result.status, 0) << result.errors;

        const auto rendered = readAudio (file ("out.wav"));
        const auto expected = referenceRender (audio, options, juce::roundToInt (c.tailSeconds * c.rate));
        EXPECT_EQ (rendered.sampleRate, c.rate);
        EXPECT_TRUE (rendered.isFloat);
        EXPECT_LE (largestDifference (rendered, expected), 1.0e-7) << c.rate << " Hz, block " << c.block;
        EXPECT_GT (peakBetween (rendered, 0.0, 1.0), 0.01); // not silent
    }
}

TEST_F (RenderProgram, ReadsEveryFormatAndADryMixGivesBackTheInputAligned)
{
    const struct
    {
        const char* name;
        int bits;
        double tolerance; // the output's 24-bit step, and Vorbis decoding
    } formats[] = {{"in.wav", 16, 1.0e-7},
                   {"in.wav", 32, 1.0e-7},
                   {"in.aiff", 24, 1.0e-7},
                   {"in.flac", 24, 1.0e-7},
                   {"in.ogg", 32, 1.0e-7}};
    for (const auto& format : formats)
    {
        for (const int channels : {1, 2})
        {
            const auto path = input (format.name, noiseBursts (channels, 44100.0, 15000, 3), format.bits);
            const auto decoded = readAudio (path); // what the format gives back (lossy for Vorbis)
            ASSERT_EQ (decoded.frames(), 15000) << format.name;
            const auto result = run ({"--set", "drywet=0", "--tail", "0", "-q", "-f", "--format", "f32", "-o",
                                      "dry.wav", format.name});
            ASSERT_EQ (result.status, 0) << format.name << ": " << result.errors;
            const auto rendered = readAudio (file ("dry.wav"));
            ASSERT_EQ (rendered.frames(), 15000) << format.name;
            ASSERT_EQ (rendered.channels.size(), 2u);
            EXPECT_EQ (rendered.sampleRate, 44100.0);
            auto expected = decoded;
            if (channels == 1)
                expected.channels.push_back (expected.channels[0]);
            EXPECT_LE (largestDifference (rendered, expected), format.tolerance)
                << format.name << " " << channels;
        }
    }
}

TEST_F (RenderProgram, WritesTheChosenSampleFormat)
{
    input ("in.wav", noiseBursts (2, 48000.0, 4800, 1));
    const struct
    {
        const char* option;
        int bits;
        bool isFloat;
    } cases[] = {{nullptr, 24, false}, {"s24", 24, false}, {"s16", 16, false}, {"f32", 32, true}};
    for (const auto& c : cases)
    {
        juce::StringArray arguments{"--tail", "0", "-q", "-f", "-o", "out.wav", "in.wav"};
        if (c.option != nullptr)
            arguments.addArray ({"--format", c.option});
        ASSERT_EQ (run (arguments).status, 0);
        const auto written = readAudio (file ("out.wav"));
        EXPECT_EQ (written.bitsPerSample, c.bits);
        EXPECT_EQ (written.isFloat, c.isFloat);
        EXPECT_EQ (written.frames(), 4800);
    }
}

TEST_F (RenderProgram, TheTailIsFixedAbsentOrRunsUntilTheOutputIsQuiet)
{
    const double rate = 48000.0;
    input ("in.wav", noiseBursts (2, rate, 24000, 5));
    const auto lengthWith = [this] (const juce::StringArray& tail)
    {
        auto arguments = tail;
        arguments.addArray ({"-q", "-f", "--format", "f32", "-o", "out.wav", "in.wav"});
        EXPECT_EQ (run (arguments).status, 0);
        return readAudio (file ("out.wav"));
    };
    EXPECT_EQ (lengthWith ({"--tail", "0"}).frames(), 24000);
    EXPECT_EQ (lengthWith ({"--tail", "1.5"}).frames(), 24000 + 72000);

    // A short reverb: it ends after its tail has been quiet for 100 ms, with
    // the tail itself well above the threshold before that.
    const auto automatic = lengthWith ({"--set", "replace=0.2", "--set", "bigness=0.2"});
    const auto seconds = automatic.frames() / rate;
    EXPECT_GT (seconds, 0.5 + 0.6);
    EXPECT_LT (seconds, 0.5 + 20.0);
    EXPECT_LT (peakBetween (automatic, seconds - 0.1, seconds), 3.1622776e-5);
    EXPECT_GT (peakBetween (automatic, 0.5, 0.6), 1.0e-3);
    EXPECT_EQ (automatic.frames(),
               lengthWith ({"--tail", "auto", "--set", "replace=0.2", "--set", "bigness=0.2"}).frames());
}

TEST_F (RenderProgram, AnEndlessTailStopsAtSixtySecondsAndSaysSo)
{
    input ("in.wav", noiseBursts (2, 44100.0, 4410, 5));
    const auto result =
        run ({"--set", "reverbmode=Nebula", "--set", "replace=1", "-q", "-o", "out.wav", "in.wav"});
    EXPECT_EQ (result.status, 0);
    EXPECT_TRUE (result.errors.contains ("warning: in.wav: the tail still sounded after 60 s"))
        << result.errors;
    EXPECT_EQ (readAudio (file ("out.wav")).frames(), 4410 + 60 * 44100);
}

TEST_F (RenderProgram, TheTempoSetsTempoSyncedValues)
{
    TestAudio click;
    click.sampleRate = 48000.0;
    click.channels.assign (2, std::vector<float> (480, 0.0f));
    click.channels[0][0] = click.channels[1][0] = 1.0f;
    input ("click.wav", click);
    for (const double tempo : {60.0, 120.0, 150.0})
    {
        // A quarter note of pre-delay, a short dense reverb, wet only.
        const auto result =
            run ({"--tempo", juce::String (tempo), "--set", "predelay_sync=on", "--set",
                  "predelay_syncrate=1/4", "--set", "reverbmode=Aurora", "--set", "bigness=0", "--tail", "2",
                  "--format", "f32", "-q", "-f", "-o", "out.wav", "click.wav"});
        ASSERT_EQ (result.status, 0) << result.errors;
        const auto beat = 60.0 / tempo;
        const auto onset = firstSoundAfter (readAudio (file ("out.wav")), 0.0);
        EXPECT_GE (onset, beat) << tempo;
        EXPECT_LT (onset, beat + 0.1) << tempo;
    }
}

TEST_F (RenderProgram, PresetsLoadByNameAndSetValuesComeAfterThem)
{
    input ("in.wav", noiseBursts (2, 48000.0, 9600, 9));
    const auto render = [this] (const juce::StringArray& settings, const juce::String& output)
    {
        auto arguments = settings;
        arguments.addArray ({"--tail", "0.2", "--format", "f32", "-q", "-o", output, "in.wav"});
        const auto result = run (arguments);
        EXPECT_EQ (result.status, 0) << result.errors;
        return readAudio (file (output));
    };
    const auto factory = config.getChildFile ("TRNW/Halvenor/Presets/Factory/Drum Room.xml");
    const auto byName = render ({"--preset", "Drum Room"}, "name.wav");
    ASSERT_TRUE (factory.existsAsFile());
    EXPECT_EQ (largestDifference (byName, render ({"--preset-file", factory.getFullPathName()}, "file.wav")),
               0.0);
    EXPECT_GT (largestDifference (byName, render ({}, "default.wav")), 1.0e-3);

    // --set overrides the preset: a dry mix gives the input back.
    const auto dry = render ({"--preset", "Drum Room", "--set", "drywet=0"}, "dry.wav");
    auto expected = readAudio (file ("in.wav"));
    for (auto& channel : expected.channels)
        channel.resize (9600 + 9600, 0.0f); // the input and a 0.2 s tail
    EXPECT_LE (largestDifference (dry, expected), 1.0e-7);

    // A user preset of the same name wins over the factory one.
    const auto user = config.getChildFile ("TRNW/Halvenor/Presets/User/Drum Room.xml");
    presetFileWith (user, {{"drywet", "0.0"}});
    EXPECT_LE (largestDifference (render ({"--preset", "Drum Room"}, "user.wav"), expected), 1.0e-7);
    EXPECT_EQ (largestDifference (render ({"--preset", "Factory/Drum Room"}, "factory.wav"), byName), 0.0);
}

TEST_F (RenderProgram, FoldersRenderWithSuffixesAndTheSameResultForAnyNumberOfJobs)
{
    for (const auto* name : {"lines/a.wav", "lines/b.flac", "lines/act2/c.aiff", "lines/act2/d.wav"})
        input (name, noiseBursts (2, 44100.0, 6000, static_cast<unsigned> (juce::String (name).hashCode())),
               24);
    const auto one =
        run ({"-r", "--suffix", "_wet", "--jobs", "1", "--tail", "0.1", "-q", "-o", "one", "lines"});
    const auto two =
        run ({"-r", "--suffix", "_wet", "--jobs", "2", "--tail", "0.1", "-q", "-o", "two", "lines"});
    ASSERT_EQ (one.status, 0) << one.errors;
    ASSERT_EQ (two.status, 0) << two.errors;
    for (const auto* name : {"a_wet.wav", "b_wet.wav", "act2/c_wet.wav", "act2/d_wet.wav"})
    {
        const auto first = file ("one").getChildFile (name);
        ASSERT_TRUE (first.existsAsFile()) << name;
        EXPECT_TRUE (first.hasIdenticalContentTo (file ("two").getChildFile (name))) << name;
    }
    EXPECT_EQ (file ("two").findChildFiles (juce::File::findFiles, true, "*").size(), 4);
}

TEST_F (RenderProgram, ExistingFilesAreReplacedOnlyWithForce)
{
    input ("in.wav", noiseBursts (2, 48000.0, 4800, 2));
    file ("out.wav").replaceWithText ("keep me");
    const auto refused = run ({"--tail", "0", "-o", "out.wav", "in.wav"});
    EXPECT_EQ (refused.status, 2);
    EXPECT_TRUE (refused.errors.contains ("out.wav\" exists; --force replaces existing files"))
        << refused.errors;
    EXPECT_EQ (file ("out.wav").loadFileAsString(), "keep me");

    EXPECT_EQ (run ({"--tail", "0", "--force", "-q", "-o", "out.wav", "in.wav"}).status, 0);
    EXPECT_EQ (readAudio (file ("out.wav")).frames(), 4800);
}

TEST_F (RenderProgram, ShowsLinesWhenNotOnATerminalAndNothingWhenQuiet)
{
    input ("a.wav", noiseBursts (2, 48000.0, 4800, 2));
    input ("b.wav", noiseBursts (1, 48000.0, 4800, 3));
    const auto shown = run ({"--tail", "0", "-o", "out", "a.wav", "b.wav", "--jobs", "1"});
    ASSERT_EQ (shown.status, 0) << shown.errors;
    EXPECT_TRUE (shown.errors.contains ("[1/2] a.wav -> out/a.wav  0.1 s, ")) << shown.errors;
    EXPECT_TRUE (shown.errors.contains ("[2/2] b.wav -> out/b.wav")) << shown.errors;
    EXPECT_TRUE (shown.errors.contains ("rendered 2 of 2 files: 0.2 s of audio in ")) << shown.errors;
    EXPECT_TRUE (shown.errors.contains ("x real time")) << shown.errors;
    EXPECT_TRUE (shown.output.isEmpty());

    const auto quiet = run ({"--tail", "0", "-q", "-f", "-o", "out", "a.wav", "b.wav"});
    EXPECT_EQ (quiet.status, 0);
    EXPECT_TRUE (quiet.errors.isEmpty()) << quiet.errors;
    EXPECT_TRUE (quiet.output.isEmpty());
}

TEST_F (RenderProgram, ListsParametersPresetsUsageAndVersion)
{
    const auto parameters = run ({"--list-parameters"});
    EXPECT_EQ (parameters.status, 0);
    const auto lines = juce::StringArray::fromLines (parameters.output.trimEnd());
    EXPECT_EQ (lines.size(), 36);
    EXPECT_TRUE (lines[10].startsWith ("reverbmode")) << lines[10];

    const auto presets = run ({"--list-presets"});
    EXPECT_EQ (presets.status, 0);
    for (const auto* name : {"Abyss", "Warm Room", "User presets"})
        EXPECT_TRUE (presets.output.contains (name)) << presets.output;

    const auto help = run ({"--help"});
    EXPECT_EQ (help.status, 0);
    EXPECT_TRUE (help.output.startsWith ("Usage: halvenor-render"));
    EXPECT_EQ (run ({"--version"}).output, "halvenor-render 1.0.0\n");
    EXPECT_TRUE (work.findChildFiles (juce::File::findFilesAndDirectories, true, "*").isEmpty());
}
