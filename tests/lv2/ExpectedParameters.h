/*
 * A compile-time table of the parameters the bundle must publish, which the LV2 bundle tests walk
 * entry by entry to check each property's label, range and default, and whose size they compare
 * with the bundle's property count.
 */
#pragma once

#include <array>
#include <string>

// The 35 host parameters as every format must show them: identifier (the
// last part of the LV2 property URI), label, plain range and default.
struct ExpectedParameter
{
    // Appended after a colon to the plug-in URI to form the property's URI, so it must match the
    // property name in the bundle exactly.
    const char* id;
    const char* label;
    // Minimum, maximum and default are plain values in the parameter's own units, compared with a
    // relative tolerance of one part in a million.
    double minimum;
    double maximum;
    double defaultValue;
};

// More than 35 initialisers fails to compile; fewer would compile and leave trailing entries with
// null id and label, which the property checks would then dereference.
inline constexpr std::array<ExpectedParameter, 35> expectedParameters{{
    {"bypass", "Bypass", 0, 1, 0},
    {"replace", "Decay", 0, 1, 0.7},
    {"brightness", "Brightness", 0, 1, 0.8},
    {"detune", "Modulation", 0, 1, 0},
    {"derez", "Pre-delay", 0, 1, 0},
    {"bigness", "Size", 0, 1, 0.8},
    {"drywet", "Dry/Wet", 0, 1, 1},
    {"highcut", "High Cut", 1000, 20000, 20000},
    {"lowcut", "Low Cut", 20, 2000, 20},
    {"reverbmode", "Reverb Mode", 0, 3, 0},
    {"crush", "Crush", 0, 1, 0},
    {"noise", "Noise", 0, 1, 0},
    {"noise_hc", "Noise Colour", 0, 1, 0.6},
    {"noise_lc", "Noise Body", 0, 1, 0.3},
    {"noise_decay", "Noise Rate", 0, 1, 0.2},
    {"noise_dist", "Noise Depth", 0, 1, 0.35},
    {"noise_selfosc", "Noise Self Osc", 0, 1, 0},
    {"outputgain", "Output Gain", -36, 12, 0},
    {"wobble", "Pulse", 0, 1, 0},
    {"wobble_depth", "Pulse Depth", 0, 1, 1},
    {"wobble_speed", "Pulse Speed", 0.05, 30, 2},
    {"wobble_sync", "Pulse Sync", 0, 1, 0},
    {"wobble_syncrate", "Pulse Sync Rate", 0, 5, 2},
    {"wobble_shape", "Pulse Shape", 0, 1, 0.5},
    {"wobble_wave", "Pulse Wave", 0, 3, 0},
    {"wobble_mode", "Pulse Mode", 0, 1, 0},
    {"wobble_bias", "Pulse Bias", -1, 1, 0},
    {"wobble_spread", "Pulse Spread", 0, 1, 0},
    {"duck", "Duck", 0, 1, 0},
    {"duck_attack", "Duck Attack", 0, 1, 0.15},
    {"duck_release", "Duck Release", 0, 1, 0.35},
    {"duck_lookahead", "Duck Lookahead", 0, 1, 0},
    {"duck_sidechain", "Duck Sidechain", 0, 1, 0},
    {"predelay_sync", "Pre-delay Sync", 0, 1, 0},
    {"predelay_syncrate", "Pre-delay Sync Rate", 0, 20, 10},
}};
