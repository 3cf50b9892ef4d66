#pragma once

#include "state/ParameterTable.h"

#include <array>
#include <cstddef>

// The factory bank: sixteen presets the plug-in carries in its code and writes
// into the factory folder when that folder holds no preset file.
namespace FactoryPresets
{
inline constexpr int kNumParameters = numParams;
inline constexpr int kNumPresets = 16;

struct Preset
{
    const char* name;
    // Plain (denormalised) values in the order of parameterOrder(): hertz for
    // the cut filters, zero-based indices for choices, 0 or 1 for switches.
    std::array<double, kNumParameters> values;
};

// Parameter identifiers in the order every factory file lists its "PARAM"
// children. The order is part of the file format: files written by earlier
// versions compare byte for byte with the ones written now.
const std::array<const char*, kNumParameters>& parameterOrder();

// The presets in the order they are written. "Deep Cavern" stores the mode
// index 4, one past the last mode: the parameter clamps it to "Void" on load.
const std::array<Preset, kNumPresets>& bank();
} // namespace FactoryPresets
