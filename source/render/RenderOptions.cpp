/*
 * Turns the program's arguments into a checked RenderOptions or an error text. parseCommandLine
 * walks the arguments through one ArgumentCursor and hands every option to applyOption.
 * applyOption either sets a flag or pulls the option's value from the same cursor, so a consumed
 * value is never read again as an input. Values are checked with within, wholeNumberIn, tailFrom
 * and formatFrom, and the first error ends parsing. After the walk, a help, version or listing
 * request skips the input and output checks that a render needs.
 */
#include "render/RenderOptions.h"

#include "render/NumberText.h"
#include "render/Quoted.h"

namespace
{
// Walks the arguments; each option handler takes its value from here.
class ArgumentCursor
{
public:
    // Holds a reference, so the array must outlive the cursor; parseCommandLine keeps both inside
    // one call.
    explicit ArgumentCursor (const juce::StringArray& args)
        : arguments (args)
    {
    }

    bool atEnd() const { return index >= arguments.size(); }
    // Reads, then advances. Callers check atEnd first; juce::StringArray gives an empty string for
    // an index past the end.
    juce::String next() { return arguments[index++]; }

    // The value of the option just read: the text after "=", else the next argument.
    std::optional<juce::String> value (const std::optional<juce::String>& inlineValue)
    {
        // An empty inline value ("--output=") still counts as given, so the option's own check
        // reports it rather than "needs a value".
        if (inlineValue.has_value())
            return inlineValue;
        if (atEnd())
            return std::nullopt;
        // Takes the next argument whatever it looks like, so "-o -x" sets the output to "-x".
        return next();
    }

private:
    const juce::StringArray& arguments;
    int index = 0;
};

// The number when it lies from `lowest` to `highest`, both included.
template <typename Number>
std::optional<Number> within (const std::optional<Number>& number, Number lowest, Number highest)
{
    // Both bounds are included, so 20 passes for a range of 20 to 999 and 19.9 does not. An absent
    // number stays absent.
    if (!number.has_value() || *number < lowest || *number > highest)
        return std::nullopt;
    return number;
}

std::optional<int> wholeNumberIn (const juce::String& text, int lowest, int highest)
{
    return within (NumberText::toInt (text), lowest, highest);
}

std::optional<TailSetting> tailFrom (const juce::String& text)
{
    // "auto" gives the default TailSetting, which is automatic. Any other text must be seconds
    // from 0 to 3600: "2.5" gives {false, 2.5}, and "0" gives a fixed tail of no length.
    if (text == "auto")
        return TailSetting{};
    const auto seconds = within (NumberText::toDouble (text), 0.0, TailSetting::maxFixedSeconds);
    if (!seconds.has_value())
        return std::nullopt;
    return TailSetting{false, *seconds};
}

std::optional<SampleFormat> formatFrom (const juce::String& text)
{
    // Matches are exact and case-sensitive, so "S24" is refused.
    if (text == "s24")
        return SampleFormat::int24;
    if (text == "s16")
        return SampleFormat::int16;
    if (text == "f32")
        return SampleFormat::float32;
    return std::nullopt;
}

// Applies one option to `options`; returns an error text, empty when fine.
juce::String applyOption (const juce::String& name, const std::optional<juce::String>& inlineValue,
                          ArgumentCursor& cursor, RenderOptions& options)
{
    // Flags refuse an inline value, so "--force=1" gives "--force takes no value". Repeating a
    // flag only sets it to true again.
    const auto flag = [&] (bool& target) -> juce::String
    {
        if (inlineValue.has_value())
            return name + " takes no value";
        target = true;
        return {};
    };
    if (name == "-r" || name == "--recursive")
        return flag (options.recursive);
    if (name == "-f" || name == "--force")
        return flag (options.force);
    if (name == "-q" || name == "--quiet")
        return flag (options.quiet);
    if (name == "--list-presets")
        return flag (options.listPresets);
    if (name == "--list-parameters")
        return flag (options.listParameters);
    if (name == "-h" || name == "--help")
        return flag (options.showHelp);
    if (name == "--version")
        return flag (options.showVersion);

    // Only these names read a value; any other name is an unknown option. Inline values are split
    // off only for "--" arguments, so "-o=x" reaches here as the name "-o=x" and is refused.
    const auto takesValue =
        juce::StringArray{"-o",      "--output", "--preset", "--preset-file", "--set", "--tempo",
                          "--block", "--tail",   "--format", "--suffix",      "-j",    "--jobs"};
    if (!takesValue.contains (name))
        return "unknown option " + quoted (name) + "";

    // Advances the shared cursor, so parseCommandLine's loop continues after the value.
    const auto value = cursor.value (inlineValue);
    if (!value.has_value())
        return name + " needs a value";
    const auto& text = *value;

    if (name == "-o" || name == "--output")
    {
        // A second output is an error, not an override, so the order of the arguments cannot
        // silently change the target.
        if (options.output.isNotEmpty())
            return "the output is given twice (" + quoted (options.output) + " and " + quoted (text) + ")";
        if (text.isEmpty())
            return name + " needs a file or folder name";
        options.output = text;
        return {};
    }
    if (name == "--preset" || name == "--preset-file")
    {
        // One preset in all, counting both options together, so a name and a file cannot both be
        // loaded.
        if (options.presetName.isNotEmpty() || options.presetFile.isNotEmpty())
            return "give one preset only (--preset NAME or --preset-file PATH, once)";
        if (text.isEmpty())
            return name + " needs a " + (name == "--preset" ? "name" : "path");
        (name == "--preset" ? options.presetName : options.presetFile) = text;
        return {};
    }
    if (name == "--set")
    {
        // If there is no "=", upToFirstOccurrenceOf returns the whole text, hence the separate
        // containsChar check. Only the first "=" splits: "a = b=c" gives id "a" and value "b=c".
        // An empty value is accepted here and judged later against the parameter.
        const auto id = text.upToFirstOccurrenceOf ("=", false, false).trim();
        if (!text.containsChar ('=') || id.isEmpty())
            return "--set needs ID=VALUE, for example --set drywet=0.5 (got " + quoted (text) + ")";
        // Repeated ids are all kept in order; they are applied in that order, so the last one for
        // an id wins.
        options.settings.emplace_back (id, text.fromFirstOccurrenceOf ("=", false, false).trim());
        return {};
    }
    // Stores the value read from the text, or says what the text is not.
    const auto store = [&] (auto& target, const auto& read, const char* expected) -> juce::String
    {
        // Called with an absent value from a failed check, it produces a message like `--tempo:
        // "fast" is not a tempo from 20 to 999 BPM`, and target stays at its default.
        if (!read.has_value())
            return name + ": " + quoted (text) + " " + expected;
        target = *read;
        return {};
    };
    if (name == "--tempo")
        return store (options.tempo,
                      within (NumberText::toDouble (text), RenderOptions::minTempo, RenderOptions::maxTempo),
                      "is not a tempo from 20 to 999 BPM");
    if (name == "--block")
        return store (options.blockSize, wholeNumberIn (text, 1, RenderOptions::maxBlockSize),
                      "is not a whole number from 1 to 65536");
    if (name == "--tail")
        return store (options.tail, tailFrom (text),
                      "is neither auto nor a number of seconds from 0 to 3600");
    if (name == "--format")
        return store (options.format, formatFrom (text), "is not one of f32, s16, s24");
    // The suffix is joined into a file name in the output folder; a "/" would make that name a
    // path.
    if (name == "--suffix")
    {
        if (text.containsChar ('/'))
            return "--suffix: " + quoted (text) + " may not contain \"/\"";
        options.suffix = text;
        return {};
    }
    // Only -j and --jobs reach here, because every other name in takesValue has returned above. An
    // explicit value must be 1 to 256; leaving the option out keeps 0.
    return store (options.jobs, wholeNumberIn (text, 1, RenderOptions::maxJobs),
                  "is not a whole number from 1 to 256");
}

ParsedCommandLine failure (const juce::String& error)
{
    return {std::nullopt, error};
}
} // namespace

// Options and inputs may be interleaved; each argument is classified as it is read.
ParsedCommandLine parseCommandLine (const juce::StringArray& arguments)
{
    RenderOptions options;
    ArgumentCursor cursor (arguments);
    bool optionsEnded = false;
    while (!cursor.atEnd())
    {
        const auto argument = cursor.next();
        // After "--", every argument is an input, even "-r". A lone "-" is also an input name.
        if (optionsEnded || !argument.startsWithChar ('-') || argument == "-")
        {
            options.inputs.push_back (argument);
            continue;
        }
        // The "--" itself is dropped. A later "--" becomes an input, because optionsEnded is
        // tested first.
        if (argument == "--")
        {
            optionsEnded = true;
            continue;
        }
        std::optional<juce::String> inlineValue;
        auto name = argument;
        // Splits only at the first "=": "--set=drywet=0.5" gives the name "--set" and the value
        // "drywet=0.5".
        if (argument.startsWith ("--") && argument.containsChar ('='))
        {
            name = argument.upToFirstOccurrenceOf ("=", false, false);
            inlineValue = argument.fromFirstOccurrenceOf ("=", false, false);
        }
        // The first bad option ends parsing; the arguments after it are not examined.
        if (const auto error = applyOption (name, inlineValue, cursor, options); error.isNotEmpty())
            return failure (error);
    }

    // A help, version or listing request succeeds without inputs or an output, so "--help" alone
    // is valid.
    if (options.showHelp || options.showVersion || options.listPresets || options.listParameters)
        return {options, {}};
    if (options.inputs.empty())
        return failure ("no input files given");
    if (options.output.isEmpty())
        return failure ("no output given: -o FILE for one input, -o FOLDER for several");
    return {options, {}};
}

juce::String usageText()
{
    // The defaults and ranges written here (tempo 120 from 20 to 999, block 512 up to 65536, s24)
    // repeat the constants in RenderOptions.h and must be changed together with them.
    return R"(Usage: halvenor-render [options] -o OUT IN...

Runs audio files through the Halvenor reverb. IN is an audio file (WAV, AIFF,
FLAC, Ogg Vorbis; mono or stereo; 44.1 to 192 kHz) or a folder of them. OUT is
the output file when there is one input file and OUT ends in ".wav"; else it
is a folder (created when missing) that receives one file per input, named
like the input.

Settings (the preset first, then each --set in order):
  --preset NAME        a factory or user preset by its name in the preset
                       browser; when both folders hold the name the user preset
                       is taken ("Factory/NAME" or "User/NAME" chooses)
  --preset-file PATH   a preset file
  --set ID=VALUE       a parameter by its id (see --list-parameters), with the
                       value as preset files store it: 0 to 1 for percentages,
                       Hz, dB, a choice's text or index, 0/1 or off/on for a
                       switch; a percentage may carry its sign (drywet=50%) and
                       other values their unit (derez=250ms, outputgain=-6dB)
  --tempo BPM          host tempo for tempo-synced values, 20 to 999 (120)
  --list-presets       print the presets and exit
  --list-parameters    print the parameters (id, name, range, default, unit)
                       and exit

Audio:
  --block N            process in blocks of N samples, 1 to 65536 (512); the
                       last block is filled up with silence
  --tail auto|SECONDS  what follows the input: auto runs on until the output
                       stays below -90 dBFS for 100 ms, at most 60 s (the
                       quiet counts from half a second after the input and
                       its pre-delay, and must last a Pulse cycle or the Duck
                       release when those are on); SECONDS a fixed length, 0
                       for none (auto)
  --format s24|s16|f32 WAV sample format: 24-bit or 16-bit integer, 32-bit
                       float (s24); integer output clips at 0 dBFS

Files:
  -o, --output OUT     output file or folder
  -r, --recursive      also render the sub-folders of a folder input; OUT then
                       repeats their layout
  --suffix TEXT        added to each output's name before ".wav"
  -f, --force          replace output files that exist
  -j, --jobs N         files rendered at the same time (one per core)
  -q, --quiet          no progress display
  -h, --help           this text
  --version            the version

Output is a WAV file at the input's sample rate, stereo, aligned with the
input (the plug-in's latency removed). Existing files are never replaced
without --force, and never an input. A file is written under a temporary name
in its folder and renamed when complete; Ctrl-C stops and removes it.

Exit status: 0 every file rendered; 1 some could not be read or written (the
others are rendered); 2 bad usage, nothing written; 130 (Ctrl-C) or 143
(SIGTERM) stopped, files completed before stay.
)";
}
