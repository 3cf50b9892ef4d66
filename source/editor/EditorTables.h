#pragma once

#include "platform/Palette.h"
#include "state/ReverbMode.h"

#include <array>

// Fixed tables of the plug-in window.

// The six main knobs of the first row, left to right. The identifiers are the
// stored parameter keys; the names are what the window shows.
inline constexpr std::array<const char*, 6> paramIDs = {"replace", "brightness", "detune",
                                                        "derez",   "bigness",    "drywet"};
inline constexpr std::array<const char*, 6> paramNames = {"Decay",     "Brightness", "Modulation",
                                                          "Pre-delay", "Size",       "Dry / Wet"};
inline const std::array<juce::Colour, 6> knobAccents = {Palette::decayAccent,      Palette::brightnessAccent,
                                                        Palette::modulationAccent, Palette::preDelayAccent,
                                                        Palette::sizeAccent,       Palette::dryWetAccent};
inline constexpr size_t preDelayKnobIndex = 3;

// The wet filters at the right end of the second row.
inline constexpr std::array<const char*, 2> filterIDs = {"lowcut", "highcut"};
inline constexpr std::array<const char*, 2> filterNames = {"Low Cut", "High Cut"};
inline const std::array<juce::Colour, 2> filterAccents = {Palette::lowCutAccent, Palette::highCutAccent};

// Which main knobs mean something in each reverb mode (rows: "Deep Space",
// "Nebula", "Aurora", "Void"; columns as `paramIDs`). Every engine uses all six.
inline constexpr std::array<std::array<bool, paramIDs.size()>, numReverbModes> activeSlots = {
    {{true, true, true, true, true, true},
     {true, true, true, true, true, true},
     {true, true, true, true, true, true},
     {true, true, true, true, true, true}}};
