#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

// Position of each parameter in the registration order the host sees; the
// audio thread indexes its cached raw values by it.
enum class Param
{
    Bypass,
    Replace,
    Brightness,
    Detune,
    Derez,
    Bigness,
    DryWet,
    HighCut,
    LowCut,
    ReverbMode,
    Crush,
    Noise,
    NoiseHC,
    NoiseLC,
    NoiseDecay,
    NoiseDist,
    NoiseSelfOsc,
    OutputGain,
    Wobble,
    WobbleDepth,
    WobbleSpeed,
    WobbleSync,
    WobbleSyncRate,
    WobbleShape,
    WobbleWave,
    WobbleMode,
    WobbleBias,
    WobbleSpread,
    Duck,
    DuckAttack,
    DuckRelease,
    DuckLookahead,
    DuckSidechain,
    PreDelaySync,
    PreDelaySyncRate,
};

enum class ParameterKind
{
    continuous, // a float over its range
    toggle,     // off (0) or on (1)
    choice      // an item index, 0-based
};

// How a value is shown, and how a typed text is read back.
enum class ParameterText
{
    framework,    // the item of a choice, "On"/"Off" of a switch
    percent,      // integer part of value x 100: 0.7 shows as 70
    milliseconds, // value x 2000, whole milliseconds, " ms": 0.25 shows as 500 ms; typed in milliseconds
    plainNumber,  // no decimals: 20000
    decibels,     // one decimal and " dB"
    hertz,        // two decimals and " Hz"
    twoDecimals   // two decimals, no unit
};

// The framework's normalisable range: step 0 is continuous, skew 1 linear;
// with skew s the knob position p maps to start + (end - start) * p^(1/s).
struct ParameterRange
{
    float start = 0.0f;
    float end = 1.0f;
    float interval = 0.0f;
    float skew = 1.0f;
};

struct ChoiceItems
{
    const char* const* items = nullptr;
    int count = 0;

    constexpr const char* operator[] (int index) const { return items[index]; }
};

template <std::size_t N>
constexpr ChoiceItems itemsOf (const char* const (&items)[N])
{
    return {items, static_cast<int> (N)};
}

struct ParameterEntry
{
    Param key;
    const char* id;   // the key in saved projects and preset files: never changes
    const char* name; // what the host shows
    ParameterKind kind;
    ParameterRange range;
    float defaultValue; // plain value: an item index for a choice, 0 or 1 for a switch
    ParameterText text;
    // The unit of the number the text shows or that a typed text carries;
    // the host's unit label stays empty (the texts carry their own units).
    const char* unit;
    ChoiceItems choices;
};

namespace ParameterChoices
{
inline constexpr const char* reverbModes[] = {"Deep Space", "Nebula", "Aurora", "Void"};
inline constexpr const char* pulseSyncRates[] = {"1/1", "1/2", "1/4", "1/8", "1/16", "1/32"};
inline constexpr const char* pulseWaves[] = {"Triangle", "Square", "Saw Up", "Saw Down"};
inline constexpr const char* pulseModes[] = {"VCA", "VCF"};
// Note values of the synced pre-delay, longest first: dotted, straight, triplet.
inline constexpr const char* preDelaySyncRates[] = {
    "2/1.", "2/1",  "2/1T", "1/1.", "1/1",   "1/1T", "1/2.",  "1/2",   "1/2T", "1/4.", "1/4",
    "1/4T", "1/8.", "1/8",  "1/8T", "1/16.", "1/16", "1/16T", "1/32.", "1/32", "1/32T"};
} // namespace ParameterChoices

namespace ParameterColumns
{
inline constexpr auto continuous = ParameterKind::continuous;
inline constexpr auto toggle = ParameterKind::toggle;
inline constexpr auto choice = ParameterKind::choice;

inline constexpr auto framework = ParameterText::framework;
inline constexpr auto percent = ParameterText::percent;
inline constexpr auto milliseconds = ParameterText::milliseconds;
inline constexpr auto plainNumber = ParameterText::plainNumber;
inline constexpr auto decibels = ParameterText::decibels;
inline constexpr auto hertz = ParameterText::hertz;
inline constexpr auto twoDecimals = ParameterText::twoDecimals;

inline constexpr ParameterRange unitInterval{0.0f, 1.0f, 0.0f, 1.0f}; // also the pre-delay's 0..2000 ms
inline constexpr ParameterRange onOff{0.0f, 1.0f, 1.0f, 1.0f};
// Skew 0.25: the filter knobs follow p^4 (their centre a sixteenth of the span
// above the start); whole hertz.
inline constexpr ParameterRange highCutHz{1000.0f, 20000.0f, 1.0f, 0.25f};
inline constexpr ParameterRange lowCutHz{20.0f, 2000.0f, 1.0f, 0.25f};
inline constexpr ParameterRange outputGainDb{-36.0f, 12.0f, 0.1f, 1.0f};
// The skew puts 2 Hz at the knob's centre.
inline constexpr ParameterRange pulseSpeedHz{0.05f, 30.0f, 0.0f, 0.2537420690059662f};
inline constexpr ParameterRange bipolar{-1.0f, 1.0f, 0.0f, 1.0f};

constexpr ParameterRange indicesOf (ChoiceItems items)
{
    return {0.0f, static_cast<float> (items.count - 1), 1.0f, 1.0f};
}

inline constexpr ChoiceItems noItems{};
inline constexpr auto reverbModes = itemsOf (ParameterChoices::reverbModes);
inline constexpr auto pulseSyncRates = itemsOf (ParameterChoices::pulseSyncRates);
inline constexpr auto pulseWaves = itemsOf (ParameterChoices::pulseWaves);
inline constexpr auto pulseModes = itemsOf (ParameterChoices::pulseModes);
inline constexpr auto preDelaySyncRates = itemsOf (ParameterChoices::preDelaySyncRates);
} // namespace ParameterColumns

// Every parameter, in registration order (the order hosts see; it never
// changes). Several ids differ from the names shown: the ids are the keys of
// every saved project and preset, the names may change. Each row is
//   key, id, name,
//   kind, range, default, text, unit, choice items.
namespace ParameterTableRows
{
using namespace ParameterColumns;
// clang-format off
inline constexpr ParameterEntry rows[] = {
    {Param::Bypass,          "bypass",           "Bypass",
        toggle,     onOff,                          0.0f,     framework,    "",   noItems},
    {Param::Replace,         "replace",          "Decay",
        continuous, unitInterval,                   0.7f,     percent,      "%",  noItems},
    {Param::Brightness,      "brightness",       "Brightness",
        continuous, unitInterval,                   0.8f,     percent,      "%",  noItems},
    {Param::Detune,          "detune",           "Modulation",
        continuous, unitInterval,                   0.0f,     percent,      "%",  noItems},
    {Param::Derez,           "derez",            "Pre-delay",
        continuous, unitInterval,                   0.0f,     milliseconds, "ms", noItems},
    {Param::Bigness,         "bigness",          "Size",
        continuous, unitInterval,                   0.8f,     percent,      "%",  noItems},
    {Param::DryWet,          "drywet",           "Dry/Wet",
        continuous, unitInterval,                   1.0f,     percent,      "%",  noItems},
    {Param::HighCut,         "highcut",          "High Cut",
        continuous, highCutHz,                      20000.0f, plainNumber,  "Hz", noItems},
    {Param::LowCut,          "lowcut",           "Low Cut",
        continuous, lowCutHz,                       20.0f,    plainNumber,  "Hz", noItems},
    {Param::ReverbMode,      "reverbmode",       "Reverb Mode",
        choice,     indicesOf (reverbModes),        0.0f,     framework,    "",   reverbModes},
    {Param::Crush,           "crush",            "Crush",
        continuous, unitInterval,                   0.0f,     percent,      "%",  noItems},
    {Param::Noise,           "noise",            "Noise",
        continuous, unitInterval,                   0.0f,     percent,      "%",  noItems},
    {Param::NoiseHC,         "noise_hc",         "Noise Colour",
        continuous, unitInterval,                   0.6f,     percent,      "%",  noItems},
    {Param::NoiseLC,         "noise_lc",         "Noise Body",
        continuous, unitInterval,                   0.3f,     percent,      "%",  noItems},
    {Param::NoiseDecay,      "noise_decay",      "Noise Rate",
        continuous, unitInterval,                   0.2f,     percent,      "%",  noItems},
    {Param::NoiseDist,       "noise_dist",       "Noise Depth",
        continuous, unitInterval,                   0.35f,    percent,      "%",  noItems},
    {Param::NoiseSelfOsc,    "noise_selfosc",    "Noise Self Osc",
        toggle,     onOff,                          0.0f,     framework,    "",   noItems},
    {Param::OutputGain,      "outputgain",       "Output Gain",
        continuous, outputGainDb,                   0.0f,     decibels,     "dB", noItems},
    {Param::Wobble,          "wobble",           "Pulse",
        continuous, unitInterval,                   0.0f,     percent,      "%",  noItems},
    {Param::WobbleDepth,     "wobble_depth",     "Pulse Depth",
        continuous, unitInterval,                   1.0f,     percent,      "%",  noItems},
    {Param::WobbleSpeed,     "wobble_speed",     "Pulse Speed",
        continuous, pulseSpeedHz,                   2.0f,     hertz,        "Hz", noItems},
    {Param::WobbleSync,      "wobble_sync",      "Pulse Sync",
        toggle,     onOff,                          0.0f,     framework,    "",   noItems},
    {Param::WobbleSyncRate,  "wobble_syncrate",  "Pulse Sync Rate",
        choice,     indicesOf (pulseSyncRates),     2.0f,     framework,    "",   pulseSyncRates},
    {Param::WobbleShape,     "wobble_shape",     "Pulse Shape",
        continuous, unitInterval,                   0.5f,     percent,      "%",  noItems},
    {Param::WobbleWave,      "wobble_wave",      "Pulse Wave",
        choice,     indicesOf (pulseWaves),         0.0f,     framework,    "",   pulseWaves},
    {Param::WobbleMode,      "wobble_mode",      "Pulse Mode",
        choice,     indicesOf (pulseModes),         0.0f,     framework,    "",   pulseModes},
    {Param::WobbleBias,      "wobble_bias",      "Pulse Bias",
        continuous, bipolar,                        0.0f,     twoDecimals,  "",   noItems},
    {Param::WobbleSpread,    "wobble_spread",    "Pulse Spread",
        continuous, unitInterval,                   0.0f,     percent,      "%",  noItems},
    {Param::Duck,            "duck",             "Duck",
        continuous, unitInterval,                   0.0f,     percent,      "%",  noItems},
    {Param::DuckAttack,      "duck_attack",      "Duck Attack",
        continuous, unitInterval,                   0.15f,    percent,      "%",  noItems},
    {Param::DuckRelease,     "duck_release",     "Duck Release",
        continuous, unitInterval,                   0.35f,    percent,      "%",  noItems},
    {Param::DuckLookahead,   "duck_lookahead",   "Duck Lookahead",
        continuous, unitInterval,                   0.0f,     percent,      "%",  noItems},
    {Param::DuckSidechain,   "duck_sidechain",   "Duck Sidechain",
        toggle,     onOff,                          0.0f,     framework,    "",   noItems},
    {Param::PreDelaySync,    "predelay_sync",    "Pre-delay Sync",
        toggle,     onOff,                          0.0f,     framework,    "",   noItems},
    {Param::PreDelaySyncRate, "predelay_syncrate", "Pre-delay Sync Rate",
        choice,     indicesOf (preDelaySyncRates),  10.0f,    framework,    "",   preDelaySyncRates},
};
// clang-format on
} // namespace ParameterTableRows

inline constexpr const auto& parameterTable = ParameterTableRows::rows;

inline constexpr int numParams = static_cast<int> (std::size (parameterTable));

constexpr int indexOf (Param key)
{
    return static_cast<int> (key);
}

constexpr const ParameterEntry& entryOf (Param key)
{
    return parameterTable[indexOf (key)];
}

// The row of an id, or null for an id that names no parameter.
constexpr const ParameterEntry* findEntry (std::string_view id)
{
    for (const auto& entry : parameterTable)
        if (id == entry.id)
            return &entry;
    return nullptr;
}

// How many units of the shown number one unit of the value makes: a
// percentage shows value x 100, the pre-delay's 0..1 shows as 0..2000 ms.
constexpr double shownPerValue (ParameterText text)
{
    switch (text)
    {
        case ParameterText::percent:
            return 100.0;
        case ParameterText::milliseconds:
            return 2000.0;
        default:
            return 1.0;
    }
}

namespace ParameterTableChecks
{
constexpr bool keysFollowTheRegistrationOrder()
{
    for (int i = 0; i < numParams; ++i)
        if (indexOf (parameterTable[i].key) != i)
            return false;
    return true;
}

constexpr bool idsAreUnique()
{
    for (int i = 0; i < numParams; ++i)
        for (int j = i + 1; j < numParams; ++j)
            if (std::string_view (parameterTable[i].id) == std::string_view (parameterTable[j].id))
                return false;
    return true;
}

constexpr bool defaultsLieInTheirRanges()
{
    for (const auto& entry : parameterTable)
        if (entry.defaultValue < entry.range.start || entry.defaultValue > entry.range.end)
            return false;
    return true;
}

constexpr bool onlyChoicesHaveItems()
{
    for (const auto& entry : parameterTable)
        if ((entry.kind == ParameterKind::choice) != (entry.choices.count > 1))
            return false;
    return true;
}

// Continuous parameters bring their own texts; switches and choices show
// what the framework shows for them.
constexpr bool textsSuitTheirKinds()
{
    for (const auto& entry : parameterTable)
        if ((entry.kind == ParameterKind::continuous) == (entry.text == ParameterText::framework))
            return false;
    return true;
}
} // namespace ParameterTableChecks

// Hosts and saved projects know exactly these 35 parameters.
static_assert (numParams == 35);
static_assert (indexOf (Param::PreDelaySyncRate) == numParams - 1, "every Param has its row");
static_assert (ParameterTableChecks::keysFollowTheRegistrationOrder(), "row i is the parameter Param i");
static_assert (ParameterTableChecks::idsAreUnique(), "an id names one parameter");
static_assert (ParameterTableChecks::defaultsLieInTheirRanges());
static_assert (ParameterTableChecks::onlyChoicesHaveItems());
static_assert (ParameterTableChecks::textsSuitTheirKinds());
