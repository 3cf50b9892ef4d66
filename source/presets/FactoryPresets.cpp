#include "presets/FactoryPresets.h"

#include "state/ParameterIDs.h"

namespace FactoryPresets
{
namespace
{
// The bank is kept as two tables of eight presets, one row per parameter, so
// that a setting can be compared across the presets at a glance.
constexpr int kColumns = 8;

struct Row
{
    const char* id;
    std::array<double, kColumns> values;
};

using Table = std::array<Row, kNumParameters>;

constexpr std::array<const char*, kColumns> kNamesA{
    "Abyss",     "Arctic Storms", "Broken Radio",    "Celestial Clouds",
    "Celestial", "Deep Cavern",   "Drifting Nebula", "Drum Room"};

// "Deep Cavern" stores 4 for the reverb mode on purpose (see the header).
constexpr Table kTableA{{
    {ParamID::Bigness, {0.4021406, 0.4983438, 0.5, 0.5177031, 0.5177031, 1, 0.75, 0.3157969}},
    {ParamID::Brightns, {0.65, 0.3085625, 0.4, 0.7044532, 0.7044532, 0.25, 0.55, 0.5}},
    {ParamID::Bypass, {0, 0, 0, 0, 0, 0, 0, 0}},
    {ParamID::Derez, {0, 0, 0, 0, 0, 0, 0, 0}},
    {ParamID::Detune, {0.2, 0, 0.25, 0.9350625, 1, 0.55, 0.3, 0}},
    {ParamID::DryWet, {1, 1, 0.42, 1, 1, 0.38, 0.35, 0.2892813}},
    {ParamID::Duck, {0, 0, 0, 0, 0, 0, 0, 0.7342656}},
    {ParamID::DuckAttack, {0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15}},
    {ParamID::DuckLookahead, {0, 0, 0, 0, 0, 0, 0, 0.0556563}},
    {ParamID::DuckRelease, {0.35, 0.35, 0.35, 0.35, 0.35, 0.35, 0.35, 0.35}},
    {ParamID::DuckSidechain, {0, 0, 0, 0, 0, 0, 0, 0}},
    {ParamID::Grit, {0, 0.8296094, 0.55, 0.1358438, 0, 0, 0, 0}},
    {ParamID::HighCut, {14120, 2537, 20000, 20000, 20000, 6500, 20000, 12663}},
    {ParamID::LowCut, {43, 20, 20, 20, 20, 20, 20, 80}},
    {ParamID::Noise, {0.3989219, 0.9235156, 0.35, 0.2709219, 0, 0, 0, 0.2664688}},
    {ParamID::NoiseDec, {0.2, 0.8083594, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2}},
    {ParamID::NoiseDist, {0.9125469, 0.2440313, 0.35, 0.35, 0.35, 0.35, 0.35, 0.35}},
    {ParamID::NoiseHC, {0.8051407, 0.707125, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6}},
    {ParamID::NoiseLC, {0.7503437, 0.6668282, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3}},
    {ParamID::NoiseSelfOsc, {0, 1, 1, 0, 0, 0, 0, 0}},
    {ParamID::OutputGain, {0, 0, 0, 0, 0, 0, 0, 0}},
    {ParamID::PreDelaySync, {0, 0, 0, 0, 0, 0, 0, 0}},
    {ParamID::PreDelaySyncRate, {10, 10, 10, 10, 10, 10, 10, 10}},
    {ParamID::Replace, {0.164875, 1, 0.55, 0.8, 0.8, 0.95, 0.68, 0}},
    {ParamID::ReverbMode, {3, 3, 2, 1, 1, 4, 0, 2}},
    {ParamID::Wobble, {0.2583125, 0.7085469, 0, 0.0993125, 0, 0, 0.35, 0}},
    {ParamID::WobbleBias, {-0.1631875, -0.4438437, 0, 0, 0, 0, 0, 0}},
    {ParamID::WobbleDepth, {1, 1, 1, 0.7264219, 1, 1, 0.55, 1}},
    {ParamID::WobbleMode, {1, 1, 0, 1, 0, 0, 0, 1}},
    {ParamID::WobbleShape, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
    {ParamID::WobbleSpeed, {1.3121897, 0.5664261, 2, 2, 2, 2, 0.45, 8.4902678}},
    {ParamID::WobbleSpread, {1, 0.6665469, 0, 0.3855781, 0, 0, 0, 1}},
    {ParamID::WobbleSync, {0, 0, 0, 0, 0, 0, 0, 1}},
    {ParamID::WobbleSyncRate, {2, 0, 2, 2, 2, 2, 2, 2}},
    {ParamID::WobbleWave, {0, 0, 0, 0, 0, 0, 0, 0}},
}};

constexpr std::array<const char*, kColumns> kNamesB{
    "Ducked Room", "Farewell Transmission", "Icy Aurora", "Lush Chamber",
    "Rain Storm",  "Spectral Cathedral",    "Undertone",  "Warm Room"};

// "Ducked Room" repeats "Drum Room" value for value.
constexpr Table kTableB{{
    {ParamID::Bigness, {0.3157969, 0.5, 0.75, 0.6, 1, 0.9, 0.7856094, 0.4}},
    {ParamID::Brightns, {0.5, 0.68, 0.9, 0.1662656, 0.6475157, 0.8842813, 0.7044532, 0.65}},
    {ParamID::Bypass, {0, 0, 0, 0, 0, 0, 0, 0}},
    {ParamID::Derez, {0, 0, 0, 0, 0, 0, 0, 0}},
    {ParamID::Detune, {0, 0.25, 0.3, 0.4, 1, 1, 0.4857188, 0.2}},
    {ParamID::DryWet, {0.2892813, 1, 0.45, 1, 1, 1, 1, 0.32}},
    {ParamID::Duck, {0.7342656, 0, 0, 0, 0, 0, 0, 0}},
    {ParamID::DuckAttack, {0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15}},
    {ParamID::DuckLookahead, {0.0556563, 0, 0, 0, 0, 0, 0, 0}},
    {ParamID::DuckRelease, {0.35, 0.35, 0.35, 0.35, 0.35, 0.35, 0.35, 0.35}},
    {ParamID::DuckSidechain, {0, 0, 0, 0, 0, 0, 0, 0}},
    {ParamID::Grit, {0, 0.6159688, 0, 0, 0.2080469, 0, 0.2815937, 0}},
    {ParamID::HighCut, {12663, 10269, 20000, 3433, 6683, 20000, 20000, 20000}},
    {ParamID::LowCut, {80, 20, 20, 127, 444, 20, 20, 20}},
    {ParamID::Noise, {0.2664688, 1, 0, 0, 0.9235156, 0, 0, 0}},
    {ParamID::NoiseDec, {0.2, 1, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2}},
    {ParamID::NoiseDist, {0.35, 0, 0.35, 0.35, 0.35, 0.35, 0.35, 0.35}},
    {ParamID::NoiseHC, {0.6, 1, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6}},
    {ParamID::NoiseLC, {0.3, 0.4853281, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3}},
    {ParamID::NoiseSelfOsc, {0, 1, 0, 0, 1, 0, 0, 0}},
    {ParamID::OutputGain, {0, 0, 0, 0, 0, 0, 0, 0}},
    {ParamID::PreDelaySync, {0, 0, 0, 0, 0, 0, 0, 0}},
    {ParamID::PreDelaySyncRate, {10, 10, 10, 10, 10, 10, 10, 10}},
    {ParamID::Replace, {0, 0.55, 0.72, 0.7515156, 0.8146875, 0.8, 0.5681406, 0.35}},
    {ParamID::ReverbMode, {2, 2, 3, 1, 2, 3, 1, 2}},
    {ParamID::Wobble, {0, 0, 0.25, 0, 0.7085469, 0, 0, 0}},
    {ParamID::WobbleBias, {0, 0, 0, 0, -0.431875, 0, 0, 0}},
    {ParamID::WobbleDepth, {1, 1, 0.6, 1, 1, 1, 1, 1}},
    {ParamID::WobbleMode, {1, 0, 1, 0, 1, 0, 0, 0}},
    {ParamID::WobbleShape, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
    {ParamID::WobbleSpeed, {8.4902678, 2, 0.2, 2, 0.0848943, 2, 2, 2}},
    {ParamID::WobbleSpread, {1, 0, 0, 0, 0.713375, 0, 0, 0}},
    {ParamID::WobbleSync, {1, 0, 0, 0, 0, 0, 0, 0}},
    {ParamID::WobbleSyncRate, {2, 2, 2, 2, 0, 2, 2, 2}},
    {ParamID::WobbleWave, {0, 0, 0, 0, 0, 0, 0, 0}},
}};

constexpr bool sameIds (const Table& a, const Table& b)
{
    for (std::size_t row = 0; row < a.size(); ++row)
        if (a[row].id != b[row].id)
            return false;
    return true;
}
static_assert (sameIds (kTableA, kTableB), "both halves of the bank list the parameters in one order");

void addColumns (std::array<Preset, kNumPresets>& presets, std::size_t first,
                 const std::array<const char*, kColumns>& names, const Table& table)
{
    for (std::size_t column = 0; column < names.size(); ++column)
    {
        auto& preset = presets[first + column];
        preset.name = names[column];
        for (std::size_t row = 0; row < table.size(); ++row)
            preset.values[row] = table[row].values[column];
    }
}
} // namespace

const std::array<const char*, kNumParameters>& parameterOrder()
{
    static const auto order = []
    {
        std::array<const char*, kNumParameters> ids{};
        for (std::size_t row = 0; row < kTableA.size(); ++row)
            ids[row] = kTableA[row].id;
        return ids;
    }();
    return order;
}

const std::array<Preset, kNumPresets>& bank()
{
    static const auto presets = []
    {
        std::array<Preset, kNumPresets> all{};
        addColumns (all, 0, kNamesA, kTableA);
        addColumns (all, kColumns, kNamesB, kTableB);
        return all;
    }();
    return presets;
}
} // namespace FactoryPresets
