/*
 * Holds the sixteen factory presets as a table with one row per parameter and one column per
 * preset, and checks at compile time that the rows name each parameter exactly once. It turns the
 * table into the two views the header declares. parameterOrder takes the parameter ids in row
 * order, and bank transposes the table so that each preset carries its values in that same order.
 * Both build their arrays on the first call into function-local statics and return references to
 * them, so later calls cost nothing and the references stay valid.
 */
#include "presets/FactoryPresets.h"

#include "state/ParameterIDs.h"

namespace FactoryPresets
{
namespace
{
// Column k of every row belongs to kNames[k]. Index 5 is Deep Cavern, whose ReverbMode entry is
// the 4, and indices 7 and 8 are the Drum Room and Ducked Room pair.
constexpr std::array<const char*, kNumPresets> kNames{
    "Abyss",       "Arctic Storms",         "Broken Radio",    "Celestial Clouds",
    "Celestial",   "Deep Cavern",           "Drifting Nebula", "Drum Room",
    "Ducked Room", "Farewell Transmission", "Icy Aurora",      "Lush Chamber",
    "Rain Storm",  "Spectral Cathedral",    "Undertone",       "Warm Room"};

// Holds one parameter's plain values across all presets, in the parameter's own units: HighCut
// reads in hertz and ReverbMode as an index.
struct Row
{
    Param parameter;
    std::array<double, kNumPresets> values; // one per preset, in the order of kNames
};

// One row per parameter, in the order every factory file lists them, so that
// a setting can be compared across the presets at a glance: the first eight
// presets on a row's first line, the other eight on its second. "Deep Cavern"
// stores 4 for the reverb mode on purpose (see the header); "Ducked Room"
// repeats "Drum Room" value for value.
// clang-format off
constexpr std::array<Row, kNumParameters> kRows{{
    {Param::Bigness, {0.4021406, 0.4983438, 0.5, 0.5177031, 0.5177031, 1, 0.75, 0.3157969,
      0.3157969, 0.5, 0.75, 0.6, 1, 0.9, 0.7856094, 0.4}},
    {Param::Brightness, {0.65, 0.3085625, 0.4, 0.7044532, 0.7044532, 0.25, 0.55, 0.5,
      0.5, 0.68, 0.9, 0.1662656, 0.6475157, 0.8842813, 0.7044532, 0.65}},
    {Param::Bypass, {0, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 0, 0, 0, 0, 0, 0}},
    {Param::Derez, {0, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 0, 0, 0, 0, 0, 0}},
    {Param::Detune, {0.2, 0, 0.25, 0.9350625, 1, 0.55, 0.3, 0,
      0, 0.25, 0.3, 0.4, 1, 1, 0.4857188, 0.2}},
    {Param::DryWet, {1, 1, 0.42, 1, 1, 0.38, 0.35, 0.2892813,
      0.2892813, 1, 0.45, 1, 1, 1, 1, 0.32}},
    {Param::Duck, {0, 0, 0, 0, 0, 0, 0, 0.7342656,
      0.7342656, 0, 0, 0, 0, 0, 0, 0}},
    {Param::DuckAttack, {0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15,
      0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15}},
    {Param::DuckLookahead, {0, 0, 0, 0, 0, 0, 0, 0.0556563,
      0.0556563, 0, 0, 0, 0, 0, 0, 0}},
    {Param::DuckRelease, {0.35, 0.35, 0.35, 0.35, 0.35, 0.35, 0.35, 0.35,
      0.35, 0.35, 0.35, 0.35, 0.35, 0.35, 0.35, 0.35}},
    {Param::DuckSidechain, {0, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 0, 0, 0, 0, 0, 0}},
    {Param::Crush, {0, 0.8296094, 0.55, 0.1358438, 0, 0, 0, 0,
      0, 0.6159688, 0, 0, 0.2080469, 0, 0.2815937, 0}},
    {Param::HighCut, {14120, 2537, 20000, 20000, 20000, 6500, 20000, 12663,
      12663, 10269, 20000, 3433, 6683, 20000, 20000, 20000}},
    {Param::LowCut, {43, 20, 20, 20, 20, 20, 20, 80,
      80, 20, 20, 127, 444, 20, 20, 20}},
    {Param::Noise, {0.3989219, 0.9235156, 0.35, 0.2709219, 0, 0, 0, 0.2664688,
      0.2664688, 1, 0, 0, 0.9235156, 0, 0, 0}},
    {Param::NoiseDecay, {0.2, 0.8083594, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2,
      0.2, 1, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2}},
    {Param::NoiseDist, {0.9125469, 0.2440313, 0.35, 0.35, 0.35, 0.35, 0.35, 0.35,
      0.35, 0, 0.35, 0.35, 0.35, 0.35, 0.35, 0.35}},
    {Param::NoiseHC, {0.8051407, 0.707125, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6,
      0.6, 1, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6}},
    {Param::NoiseLC, {0.7503437, 0.6668282, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3,
      0.3, 0.4853281, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3}},
    {Param::NoiseSelfOsc, {0, 1, 1, 0, 0, 0, 0, 0,
      0, 1, 0, 0, 1, 0, 0, 0}},
    {Param::OutputGain, {0, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 0, 0, 0, 0, 0, 0}},
    {Param::PreDelaySync, {0, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 0, 0, 0, 0, 0, 0}},
    {Param::PreDelaySyncRate, {10, 10, 10, 10, 10, 10, 10, 10,
      10, 10, 10, 10, 10, 10, 10, 10}},
    {Param::Replace, {0.164875, 1, 0.55, 0.8, 0.8, 0.95, 0.68, 0,
      0, 0.55, 0.72, 0.7515156, 0.8146875, 0.8, 0.5681406, 0.35}},
    {Param::ReverbMode, {3, 3, 2, 1, 1, 4, 0, 2,
      2, 2, 3, 1, 2, 3, 1, 2}},
    {Param::Wobble, {0.2583125, 0.7085469, 0, 0.0993125, 0, 0, 0.35, 0,
      0, 0, 0.25, 0, 0.7085469, 0, 0, 0}},
    {Param::WobbleBias, {-0.1631875, -0.4438437, 0, 0, 0, 0, 0, 0,
      0, 0, 0, 0, -0.431875, 0, 0, 0}},
    {Param::WobbleDepth, {1, 1, 1, 0.7264219, 1, 1, 0.55, 1,
      1, 1, 0.6, 1, 1, 1, 1, 1}},
    {Param::WobbleMode, {1, 1, 0, 1, 0, 0, 0, 1,
      1, 0, 1, 0, 1, 0, 0, 0}},
    {Param::WobbleShape, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5,
      0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
    {Param::WobbleSpeed, {1.3121897, 0.5664261, 2, 2, 2, 2, 0.45, 8.4902678,
      8.4902678, 2, 0.2, 2, 0.0848943, 2, 2, 2}},
    {Param::WobbleSpread, {1, 0.6665469, 0, 0.3855781, 0, 0, 0, 1,
      1, 0, 0, 0, 0.713375, 0, 0, 0}},
    {Param::WobbleSync, {0, 0, 0, 0, 0, 0, 0, 1,
      1, 0, 0, 0, 0, 0, 0, 0}},
    {Param::WobbleSyncRate, {2, 0, 2, 2, 2, 2, 2, 2,
      2, 2, 2, 2, 0, 2, 2, 2}},
    {Param::WobbleWave, {0, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 0, 0, 0, 0, 0, 0}},
}};
// clang-format on

constexpr bool listsEveryParameterOnce()
{
    // Keeps a count per parameter index. Any count other than one, meaning a missing or repeated
    // parameter, makes the static_assert below fail the build.
    std::array<int, kNumParameters> seen{};
    for (const auto& row : kRows)
        ++seen[static_cast<std::size_t> (indexOf (row.parameter))];
    for (const auto count : seen)
        if (count != 1)
            return false;
    return true;
}
// kRows has exactly kNumParameters rows, so one hit per index means the rows cover every parameter
// in some order.
static_assert (listsEveryParameterOnce(), "every factory file sets every parameter, once");
} // namespace

const std::array<const char*, kNumParameters>& parameterOrder()
{
    // Built once, on the first call. Initialising a local static is thread-safe, so callers racing
    // on that first call all get the same array.
    static const auto order = []
    {
        std::array<const char*, kNumParameters> ids{};
        // Position i of the order names the parameter whose value sits at values[i] in every
        // preset from bank().
        for (std::size_t row = 0; row < kRows.size(); ++row)
            ids[row] = idOf (kRows[row].parameter);
        return ids;
    }();
    return order;
}

const std::array<Preset, kNumPresets>& bank()
{
    static const auto presets = []
    {
        std::array<Preset, kNumPresets> all{};
        // Transposes the table: column picks the preset and row the parameter. For example,
        // bank()[7] is Drum Room, and its value at the Duck row's position is 0.7342656.
        for (std::size_t column = 0; column < all.size(); ++column)
        {
            all[column].name = kNames[column];
            for (std::size_t row = 0; row < kRows.size(); ++row)
                all[column].values[row] = kRows[row].values[column];
        }
        return all;
    }();
    return presets;
}
} // namespace FactoryPresets
