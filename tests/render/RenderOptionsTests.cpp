/*
 * Tests parseCommandLine. parsed expects success and returns the options, and refusal expects
 * failure and returns the error text. The tests cover the defaults, every option in both the
 * "--name=value" and "--name value" forms and in short forms, "--" ending option parsing, options
 * that only print information and need no files, and the wording of each refusal.
 */
#include "render/RenderOptions.h"

#include <gtest/gtest.h>

namespace
{
RenderOptions parsed (const juce::StringArray& arguments)
{
    const auto result = parseCommandLine (arguments);
    EXPECT_TRUE (result.options.has_value()) << result.error;
    // On failure, the default options are returned so the test can continue after the recorded
    // failure.
    return result.options.value_or (RenderOptions{});
}

juce::String refusal (const juce::StringArray& arguments)
{
    const auto result = parseCommandLine (arguments);
    EXPECT_FALSE (result.options.has_value()) << arguments.joinIntoString (" ");
    return result.error;
}
} // namespace

TEST (RenderOptions, DefaultsAreThoseTheUsageNames)
{
    const auto options = parsed ({"-o", "out", "in.wav"});
    EXPECT_EQ (options.output, "out");
    ASSERT_EQ (options.inputs.size(), 1u);
    EXPECT_EQ (options.blockSize, 512);
    EXPECT_EQ (options.tempo, 120.0);
    EXPECT_TRUE (options.tail.automatic);
    EXPECT_EQ (options.format, SampleFormat::int24);
    // jobs defaults to 0, a value that "--jobs 0" cannot produce because it is refused.
    EXPECT_EQ (options.jobs, 0);
    EXPECT_FALSE (options.force || options.recursive || options.quiet);
}

TEST (RenderOptions, EveryOptionInBothSpellings)
{
    // Inputs may be mixed with options. Spaces around '=' inside "--set=" are trimmed. After "--",
    // even "-odd.wav" counts as an input.
    const auto options = parsed ({"a.wav",
                                  "--output=out",
                                  "--preset",
                                  "Abyss",
                                  "--set",
                                  "drywet=50%",
                                  "--set=reverbmode = Nebula",
                                  "--tempo",
                                  "97.5",
                                  "--block=64",
                                  "--tail",
                                  "2.5",
                                  "--format",
                                  "f32",
                                  "--suffix",
                                  "-wet",
                                  "-r",
                                  "--force",
                                  "-q",
                                  "-j",
                                  "3",
                                  "b.flac",
                                  "--",
                                  "-odd.wav"});
    EXPECT_EQ (options.inputs, (std::vector<juce::String>{"a.wav", "b.flac", "-odd.wav"}));
    EXPECT_EQ (options.output, "out");
    EXPECT_EQ (options.presetName, "Abyss");
    ASSERT_EQ (options.settings.size(), 2u);
    // Settings are kept in the order given, as id and raw value text; "50%" is not resolved here.
    EXPECT_EQ (options.settings[0], (std::pair<juce::String, juce::String>{"drywet", "50%"}));
    EXPECT_EQ (options.settings[1], (std::pair<juce::String, juce::String>{"reverbmode", "Nebula"}));
    EXPECT_EQ (options.tempo, 97.5);
    EXPECT_EQ (options.blockSize, 64);
    EXPECT_FALSE (options.tail.automatic);
    EXPECT_EQ (options.tail.seconds, 2.5);
    EXPECT_EQ (options.format, SampleFormat::float32);
    EXPECT_EQ (options.suffix, "-wet");
    EXPECT_TRUE (options.recursive && options.force && options.quiet);
    EXPECT_EQ (options.jobs, 3);

    // A tail of "0" and a format of s16 are accepted alongside "--preset-file".
    EXPECT_EQ (
        parsed ({"--preset-file", "p.xml", "--tail", "0", "--format", "s16", "-o", "o", "i"}).presetFile,
        "p.xml");
    // "auto" selects the automatic tail explicitly.
    EXPECT_EQ (parsed ({"--tail=auto", "-o", "o", "i"}).tail.automatic, true);
    EXPECT_EQ (parsed ({"--format", "s16", "-o", "o", "i"}).format, SampleFormat::int16);
}

TEST (RenderOptions, InformationOptionsNeedNoFiles)
{
    // These flags need neither input files nor -o.
    EXPECT_TRUE (parsed ({"--list-presets"}).listPresets);
    EXPECT_TRUE (parsed ({"--list-parameters"}).listParameters);
    EXPECT_TRUE (parsed ({"-h"}).showHelp);
    EXPECT_TRUE (parsed ({"--version"}).showVersion);
    EXPECT_TRUE (usageText().contains ("Usage: halvenor-render [options] -o OUT IN..."));
}

TEST (RenderOptions, RefusalsNameTheFault)
{
    const struct
    {
        juce::StringArray arguments;
        const char* mentions;
    } cases[] = {
        {{"-o", "out"}, "no input"},
        {{"in.wav"}, "no output"},
        {{"-o", "a", "-o", "b", "in.wav"}, "output is given twice"},
        {{"--frobnicate", "-o", "o", "i"}, "unknown option \"--frobnicate\""},
        {{"-o", "o", "i", "--block"}, "--block needs a value"},
        {{"--block", "0", "-o", "o", "i"}, "from 1 to 65536"},
        {{"--block", "12x", "-o", "o", "i"}, "\"12x\""},
        {{"--block", "70000", "-o", "o", "i"}, "from 1 to 65536"},
        {{"--tempo", "0", "-o", "o", "i"}, "20 to 999"},
        {{"--tempo", "nan", "-o", "o", "i"}, "20 to 999"},
        {{"--tail", "-1", "-o", "o", "i"}, "neither auto nor"},
        {{"--tail", "forever", "-o", "o", "i"}, "neither auto nor"},
        {{"--format", "mp3", "-o", "o", "i"}, "f32, s16, s24"},
        {{"--jobs", "0", "-o", "o", "i"}, "from 1 to 256"},
        {{"--suffix", "a/b", "-o", "o", "i"}, "\"/\""},
        {{"--set", "drywet", "-o", "o", "i"}, "ID=VALUE"},
        {{"--set", "=1", "-o", "o", "i"}, "ID=VALUE"},
        {{"--preset", "A", "--preset-file", "b.xml", "-o", "o", "i"}, "one preset only"},
        {{"--force=yes", "-o", "o", "i"}, "takes no value"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE (refusal (c.arguments).contains (c.mentions))
            << c.arguments.joinIntoString (" ") << " -> " << refusal (c.arguments);
}
