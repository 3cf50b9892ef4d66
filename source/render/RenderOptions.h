#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

enum class SampleFormat
{
    int24,
    int16,
    float32
};

// What is rendered after the input ends.
struct TailSetting
{
    bool automatic = true; // until the output stays quiet, at most maxAutomaticSeconds
    double seconds = 0.0;  // the fixed length when not automatic

    static constexpr double maxAutomaticSeconds = 60.0;
    static constexpr double maxFixedSeconds = 3600.0;
};

// Everything the command line says, checked for form but not yet against the
// parameters, presets or files.
struct RenderOptions
{
    std::vector<juce::String> inputs;
    juce::String output;

    juce::String presetName;
    juce::String presetFile;
    // (id, value text) in the order given; applied after the preset.
    std::vector<std::pair<juce::String, juce::String>> settings;

    double tempo = 120.0;
    int blockSize = 512;
    TailSetting tail;
    SampleFormat format = SampleFormat::int24;
    juce::String suffix;

    bool recursive = false;
    bool force = false;
    bool quiet = false;
    int jobs = 0; // 0: one per core

    bool listPresets = false;
    bool listParameters = false;
    bool showHelp = false;
    bool showVersion = false;

    // Host tempo and block size the program accepts.
    static constexpr double minTempo = 20.0;
    static constexpr double maxTempo = 999.0;
    static constexpr int maxBlockSize = 65536;
    static constexpr int maxJobs = 256;
};

struct ParsedCommandLine
{
    std::optional<RenderOptions> options;
    juce::String error; // set when options is empty
};

// Reads the arguments after the program name. Options and inputs may come in
// any order; "--" ends the options. Values come as "--name VALUE" or
// "--name=VALUE".
ParsedCommandLine parseCommandLine (const juce::StringArray& arguments);

juce::String usageText();
