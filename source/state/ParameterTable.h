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

struct ParameterSpec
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

namespace ParameterRows
{
constexpr ParameterSpec percent (Param key, const char* id, const char* name, float defaultValue)
{
    return {key, id, name, ParameterKind::continuous, {}, defaultValue, ParameterText::percent, "%", {}};
}

constexpr ParameterSpec toggle (Param key, const char* id, const char* name)
{
    return {key, id, name, ParameterKind::toggle, {0.0f, 1.0f, 1.0f, 1.0f}, 0.0f, ParameterText::framework,
            "",  {}};
}

constexpr ParameterSpec choice (Param key, const char* id, const char* name, ChoiceItems items,
                                int defaultIndex)
{
    return {key,
            id,
            name,
            ParameterKind::choice,
            {0.0f, static_cast<float> (items.count - 1), 1.0f, 1.0f},
            static_cast<float> (defaultIndex),
            ParameterText::framework,
            "",
            items};
}

constexpr ParameterSpec number (Param key, const char* id, const char* name, ParameterRange range,
                                float defaultValue, ParameterText text, const char* unit)
{
    return {key, id, name, ParameterKind::continuous, range, defaultValue, text, unit, {}};
}
} // namespace ParameterRows

// Every parameter, in registration order (the order hosts see; it never
// changes). Several ids differ from the names shown: the ids are the keys
// of every saved project and preset, the names may change.
inline constexpr ParameterSpec parameterTable[] = {
    ParameterRows::toggle (Param::Bypass, "bypass", "Bypass"),
    ParameterRows::percent (Param::Replace, "replace", "Decay", 0.7f),
    ParameterRows::percent (Param::Brightness, "brightness", "Brightness", 0.8f),
    ParameterRows::percent (Param::Detune, "detune", "Modulation", 0.0f),
    // 0..1 is 0..2000 ms of free pre-delay.
    ParameterRows::number (Param::Derez, "derez", "Pre-delay", {}, 0.0f, ParameterText::milliseconds, "ms"),
    ParameterRows::percent (Param::Bigness, "bigness", "Size", 0.8f),
    ParameterRows::percent (Param::DryWet, "drywet", "Dry/Wet", 1.0f),
    // Skew 0.25: the filter knobs follow p^4, whole hertz.
    ParameterRows::number (Param::HighCut, "highcut", "High Cut", {1000.0f, 20000.0f, 1.0f, 0.25f}, 20000.0f,
                           ParameterText::plainNumber, "Hz"),
    ParameterRows::number (Param::LowCut, "lowcut", "Low Cut", {20.0f, 2000.0f, 1.0f, 0.25f}, 20.0f,
                           ParameterText::plainNumber, "Hz"),
    ParameterRows::choice (Param::ReverbMode, "reverbmode", "Reverb Mode",
                           itemsOf (ParameterChoices::reverbModes), 0),
    ParameterRows::percent (Param::Crush, "crush", "Crush", 0.0f),
    ParameterRows::percent (Param::Noise, "noise", "Noise", 0.0f),
    ParameterRows::percent (Param::NoiseHC, "noise_hc", "Noise Colour", 0.6f),
    ParameterRows::percent (Param::NoiseLC, "noise_lc", "Noise Body", 0.3f),
    ParameterRows::percent (Param::NoiseDecay, "noise_decay", "Noise Rate", 0.2f),
    ParameterRows::percent (Param::NoiseDist, "noise_dist", "Noise Depth", 0.35f),
    ParameterRows::toggle (Param::NoiseSelfOsc, "noise_selfosc", "Noise Self Osc"),
    ParameterRows::number (Param::OutputGain, "outputgain", "Output Gain", {-36.0f, 12.0f, 0.1f, 1.0f}, 0.0f,
                           ParameterText::decibels, "dB"),
    ParameterRows::percent (Param::Wobble, "wobble", "Pulse", 0.0f),
    ParameterRows::percent (Param::WobbleDepth, "wobble_depth", "Pulse Depth", 1.0f),
    // The skew puts 2 Hz at the knob's centre.
    ParameterRows::number (Param::WobbleSpeed, "wobble_speed", "Pulse Speed",
                           {0.05f, 30.0f, 0.0f, 0.2537420690059662f}, 2.0f, ParameterText::hertz, "Hz"),
    ParameterRows::toggle (Param::WobbleSync, "wobble_sync", "Pulse Sync"),
    ParameterRows::choice (Param::WobbleSyncRate, "wobble_syncrate", "Pulse Sync Rate",
                           itemsOf (ParameterChoices::pulseSyncRates), 2),
    ParameterRows::percent (Param::WobbleShape, "wobble_shape", "Pulse Shape", 0.5f),
    ParameterRows::choice (Param::WobbleWave, "wobble_wave", "Pulse Wave",
                           itemsOf (ParameterChoices::pulseWaves), 0),
    ParameterRows::choice (Param::WobbleMode, "wobble_mode", "Pulse Mode",
                           itemsOf (ParameterChoices::pulseModes), 0),
    ParameterRows::number (Param::WobbleBias, "wobble_bias", "Pulse Bias", {-1.0f, 1.0f, 0.0f, 1.0f}, 0.0f,
                           ParameterText::twoDecimals, ""),
    ParameterRows::percent (Param::WobbleSpread, "wobble_spread", "Pulse Spread", 0.0f),
    ParameterRows::percent (Param::Duck, "duck", "Duck", 0.0f),
    ParameterRows::percent (Param::DuckAttack, "duck_attack", "Duck Attack", 0.15f),
    ParameterRows::percent (Param::DuckRelease, "duck_release", "Duck Release", 0.35f),
    ParameterRows::percent (Param::DuckLookahead, "duck_lookahead", "Duck Lookahead", 0.0f),
    ParameterRows::toggle (Param::DuckSidechain, "duck_sidechain", "Duck Sidechain"),
    ParameterRows::toggle (Param::PreDelaySync, "predelay_sync", "Pre-delay Sync"),
    ParameterRows::choice (Param::PreDelaySyncRate, "predelay_syncrate", "Pre-delay Sync Rate",
                           itemsOf (ParameterChoices::preDelaySyncRates), 10),
};

inline constexpr int numParams = static_cast<int> (std::size (parameterTable));

constexpr int indexOf (Param key)
{
    return static_cast<int> (key);
}

constexpr const ParameterSpec& specOf (Param key)
{
    return parameterTable[indexOf (key)];
}

// The row of an id, or null for an id that names no parameter.
constexpr const ParameterSpec* findSpec (std::string_view id)
{
    for (const auto& spec : parameterTable)
        if (id == spec.id)
            return &spec;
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
    for (const auto& spec : parameterTable)
        if (spec.defaultValue < spec.range.start || spec.defaultValue > spec.range.end)
            return false;
    return true;
}

constexpr bool onlyChoicesHaveItems()
{
    for (const auto& spec : parameterTable)
        if ((spec.kind == ParameterKind::choice) != (spec.choices.count > 1))
            return false;
    return true;
}

// Continuous parameters bring their own texts; switches and choices show
// what the framework shows for them.
constexpr bool textsSuitTheirKinds()
{
    for (const auto& spec : parameterTable)
        if ((spec.kind == ParameterKind::continuous) == (spec.text == ParameterText::framework))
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
