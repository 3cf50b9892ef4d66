#pragma once

#include "dsp/engines/ModulatedFdn.h"

#include <array>

// The two engines on the modulated network, by their numbers (see fdn::Constants for the order) and by
// how they mix the eight lines to left and right (two signed sums each).

// Lines of 68 ms to 145 ms at 44.1 kHz (mutually prime-ish lengths), a lowpass between 900 Hz (dark)
// and 18 kHz (ln of each), a 0.35 Hz sweep of up to 14 samples.
// clang-format off
inline constexpr fdn::Constants auroraConstants{
    {349, 461, 571, 683}, 4096, 0.5,                               // all-passes: lengths, size, gain
    {2999, 3457, 3931, 4363, 4831, 5303, 5849, 6379}, 16384,       // lines: lengths, size
    0.7, 0.3, 0.75, 0.22,                                          // size, gain: floor, span
    9.798127036878302, 6.802394763324311, 2.199114857512855, 14.0, 17, 23}; // corners, sweep, swing, seeds

// Lines of 144 ms to 337 ms at 44.1 kHz, a lowpass between 250 Hz (dark) and 9 kHz (ln of each), a
// 0.15 Hz sweep of up to 28 samples.
inline constexpr fdn::Constants voidConstants{
    {743, 919, 1103, 1301}, 8192, 0.6,                                  // all-passes: lengths, size, gain
    {6367, 7573, 8779, 10007, 11213, 12437, 13649, 14867}, 40960,       // lines: lengths, size
    0.75, 0.25, 0.85, 0.14,                                             // size, gain: floor, span
    9.104979856318357, 5.521460917862246, 0.9424777960769379, 28.0, 29, 31}; // corners, sweep, swing, seeds
// clang-format on

inline void auroraOutputs (const std::array<double, 8>& u, double& left, double& right) noexcept
{
    left = (u[0] + u[2] - u[4] + u[6]) * 0.5;
    right = (u[1] - u[3] + u[5] + u[7]) * 0.5;
}

inline void voidOutputs (const std::array<double, 8>& u, double& left, double& right) noexcept
{
    left = (u[0] - u[3] + u[4] + u[7]) * 0.55;
    right = (u[1] + u[2] - u[5] + u[6]) * 0.55;
}
