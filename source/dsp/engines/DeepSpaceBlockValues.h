#pragma once

#include <array>

// Raw parameter values as the parameter tree delivers them (32-bit values widened), each 0 to 1.
struct DeepSpaceParams
{
    double replace;    // "Decay"
    double brightness; // "Brightness"
    double detune;     // "Modulation"
    double bigness;    // "Size"
};

// The twelve network lines in order 1a..1d, 2a..2d, 3a..3d: three cascaded stages of four.
constexpr int kDeepSpaceLineCount = 12;

// Line lengths at size factor 1, in internal steps.
constexpr std::array<int, kDeepSpaceLineCount> kDeepSpaceLineBases{3407, 1823, 859,  331,  4801, 2909,
                                                                   1153, 461,  7607, 4217, 2269, 1597};

// Entries per line: the longest length the parameter range allows (size factor 1.87) plus one.
constexpr std::array<int, kDeepSpaceLineCount> kDeepSpaceLineCapacities{6480, 3660, 1720,  680,  9700, 6000,
                                                                        2320, 940,  15220, 8460, 4540, 3200};

// Values derived once per block from the parameters and the sample rate.
struct DeepSpaceBlockValues
{
    double feedbackGain; // 0.0625..0.125; 0.125 makes the loop lossless
    double inputGain;    // 0 at full decay: the tail freezes
    double toneCoef;     // one-pole lowpass coefficient, input and output
    double vibRate;      // vibrato phase increment per sample, before the random speed factor
    double stepSize;     // internal-step phase increment per sample (1, 1/2, 1/3 ...)
    std::array<int, kDeepSpaceLineCount> lengths;
};

std::array<int, kDeepSpaceLineCount> deepSpaceLineLengths (double bigness) noexcept;

// Internal-step phase increment: the network runs near 44.1 kHz whatever the host rate, in whole
// fractions of the host rate so the step pattern repeats exactly.
double deepSpaceStepSize (double sampleRate) noexcept;

DeepSpaceBlockValues computeDeepSpaceBlockValues (const DeepSpaceParams& params, double sampleRate) noexcept;
