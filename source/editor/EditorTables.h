#pragma once

#include <juce_core/juce_core.h>

#include <array>

// Fixed tables of the plug-in window.

// The six main knobs of the first row, left to right. The identifiers are the
// stored parameter keys; the names are what the window shows.
inline constexpr std::array<const char*, 6> paramIDs = {"replace", "brightness", "detune",
                                                        "derez",   "bigness",    "drywet"};
inline constexpr std::array<const char*, 6> paramNames = {"Decay",     "Brightness", "Modulation",
                                                          "Pre-delay", "Size",       "Dry / Wet"};
inline constexpr std::array<juce::uint32, 6> knobAccents = {0xffe8d9b8, 0xffc4bfa8, 0xffb0c4b1,
                                                            0xffc9aa88, 0xffa8b8c8, 0xffe8d9b8};
inline constexpr size_t preDelayKnobIndex = 3;

// The wet filters at the right end of the second row.
inline constexpr std::array<const char*, 2> filterIDs = {"lowcut", "highcut"};
inline constexpr std::array<const char*, 2> filterNames = {"Low Cut", "High Cut"};
inline constexpr std::array<juce::uint32, 2> filterAccents = {0xffcca870, 0xff9ab8a0};

// Accents of the other knobs.
inline constexpr juce::uint32 preDelaySyncRateAccent = 0xffc9aa88;
inline constexpr juce::uint32 crushAccent = 0xffd8a878;
inline constexpr juce::uint32 noiseAccent = 0xffb0b0b8;
inline constexpr juce::uint32 pulseAccent = 0xffb0c4b1;
inline constexpr juce::uint32 cloudsAccent = 0xffb8a8c8;
inline constexpr juce::uint32 duckAccent = 0xffe8b8a8;
inline constexpr juce::uint32 outputAccent = 0xffe8d9b8;

// Which main knobs mean something in each reverb mode (rows: "Deep Space",
// "Nebula", "Aurora", "Void"; columns as `paramIDs`). Every engine uses all six.
inline constexpr std::array<std::array<bool, 6>, 4> activeSlots = {{{true, true, true, true, true, true},
                                                                    {true, true, true, true, true, true},
                                                                    {true, true, true, true, true, true},
                                                                    {true, true, true, true, true, true}}};
