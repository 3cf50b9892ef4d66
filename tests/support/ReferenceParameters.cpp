/*
 * Holds one table of every parameter's id, display name and range, in the order the plug-in
 * registers them. It is built on first use and then shared by reference. findRange looks up an
 * entry by id with a linear scan.
 */
#include "support/ReferenceSituations.h"

#include <algorithm>

namespace reference
{
// The table is a function-local static, built once and valid for the rest of the program. Its 35
// entries each begin with the id, then the display name, then the bounds in plain units, for
// example -36 to 12 for Output Gain and 1000 to 20000 for High Cut.
const std::vector<Range>& parameterRanges()
{
    // In the order the plug-in registers them.
    static const std::vector<Range> ranges{
        {"bypass", "Bypass", 0.0f, 1.0f, 1.0f, 1.0f},
        {"replace", "Decay", 0.0f, 1.0f, 0.0f, 1.0f},
        {"brightness", "Brightness", 0.0f, 1.0f, 0.0f, 1.0f},
        {"detune", "Modulation", 0.0f, 1.0f, 0.0f, 1.0f},
        {"derez", "Pre-delay", 0.0f, 1.0f, 0.0f, 1.0f},
        {"bigness", "Size", 0.0f, 1.0f, 0.0f, 1.0f},
        {"drywet", "Dry/Wet", 0.0f, 1.0f, 0.0f, 1.0f},
        {"highcut", "High Cut", 1000.0f, 20000.0f, 1.0f, 0.25f},
        {"lowcut", "Low Cut", 20.0f, 2000.0f, 1.0f, 0.25f},
        {"reverbmode", "Reverb Mode", 0.0f, 3.0f, 1.0f, 1.0f},
        {"crush", "Crush", 0.0f, 1.0f, 0.0f, 1.0f},
        {"noise", "Noise", 0.0f, 1.0f, 0.0f, 1.0f},
        {"noise_hc", "Noise Colour", 0.0f, 1.0f, 0.0f, 1.0f},
        {"noise_lc", "Noise Body", 0.0f, 1.0f, 0.0f, 1.0f},
        {"noise_decay", "Noise Rate", 0.0f, 1.0f, 0.0f, 1.0f},
        {"noise_dist", "Noise Depth", 0.0f, 1.0f, 0.0f, 1.0f},
        {"noise_selfosc", "Noise Self Osc", 0.0f, 1.0f, 1.0f, 1.0f},
        {"outputgain", "Output Gain", -36.0f, 12.0f, 0.1f, 1.0f},
        {"wobble", "Pulse", 0.0f, 1.0f, 0.0f, 1.0f},
        {"wobble_depth", "Pulse Depth", 0.0f, 1.0f, 0.0f, 1.0f},
        {"wobble_speed", "Pulse Speed", 0.05f, 30.0f, 0.0f, 0.2537420690059662f},
        {"wobble_sync", "Pulse Sync", 0.0f, 1.0f, 1.0f, 1.0f},
        {"wobble_syncrate", "Pulse Sync Rate", 0.0f, 5.0f, 1.0f, 1.0f},
        {"wobble_shape", "Pulse Shape", 0.0f, 1.0f, 0.0f, 1.0f},
        {"wobble_wave", "Pulse Wave", 0.0f, 3.0f, 1.0f, 1.0f},
        {"wobble_mode", "Pulse Mode", 0.0f, 1.0f, 1.0f, 1.0f},
        {"wobble_bias", "Pulse Bias", -1.0f, 1.0f, 0.0f, 1.0f},
        {"wobble_spread", "Pulse Spread", 0.0f, 1.0f, 0.0f, 1.0f},
        {"duck", "Duck", 0.0f, 1.0f, 0.0f, 1.0f},
        {"duck_attack", "Duck Attack", 0.0f, 1.0f, 0.0f, 1.0f},
        {"duck_release", "Duck Release", 0.0f, 1.0f, 0.0f, 1.0f},
        {"duck_lookahead", "Duck Lookahead", 0.0f, 1.0f, 0.0f, 1.0f},
        {"duck_sidechain", "Duck Sidechain", 0.0f, 1.0f, 1.0f, 1.0f},
        {"predelay_sync", "Pre-delay Sync", 0.0f, 1.0f, 1.0f, 1.0f},
        {"predelay_syncrate", "Pre-delay Sync Rate", 0.0f, 20.0f, 1.0f, 1.0f},
    };
    // Lookups match the id, which for several entries differs from the name beside it, such as
    // "derez" for "Pre-delay" or "replace" for "Decay".
    return ranges;
}

const Range* findRange (const std::string& id)
{
    const auto& ranges = parameterRanges();
    const auto found =
        std::find_if (ranges.begin(), ranges.end(), [&id] (const Range& r) { return r.id == id; });
    // An unknown id gives nullptr. Otherwise the result points into the static table, and with
    // duplicate ids the first entry wins.
    return found == ranges.end() ? nullptr : &*found;
}
} // namespace reference
