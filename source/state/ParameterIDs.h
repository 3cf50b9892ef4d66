/*
 * Builds the stable string ids from the parameter table at compile time. idOf maps a Param to its
 * row's id, ParamID gives the code named constants, and paramIdInOrder lists the ids by
 * registration position. Because every value is read from the table, an id can change only by
 * editing its table row.
 */
#pragma once

#include "state/ParameterTable.h"

#include <array>

// Host-visible parameter identifiers, by the names the code uses. They are
// the keys of every saved project and preset file: display names may change,
// these never do. The texts themselves stand in the parameter table.
constexpr const char* idOf (Param key)
{
    // entryOf indexes the table by the enum's value. The table's static checks make row i the row
    // of Param i, so Param::Derez yields "derez".
    return entryOf (key).id;
}

namespace ParamID
{
inline constexpr const char* Bypass = idOf (Param::Bypass);
inline constexpr const char* Replace = idOf (Param::Replace);
// A constant's name need not match its Param: Brightns holds Param::Brightness's id and Grit holds
// Param::Crush's id, "crush".
inline constexpr const char* Brightns = idOf (Param::Brightness);
inline constexpr const char* Detune = idOf (Param::Detune);
inline constexpr const char* Derez = idOf (Param::Derez);
inline constexpr const char* Bigness = idOf (Param::Bigness);
inline constexpr const char* DryWet = idOf (Param::DryWet);
inline constexpr const char* HighCut = idOf (Param::HighCut);
inline constexpr const char* LowCut = idOf (Param::LowCut);
inline constexpr const char* ReverbMode = idOf (Param::ReverbMode);
inline constexpr const char* Grit = idOf (Param::Crush);
inline constexpr const char* Noise = idOf (Param::Noise);
inline constexpr const char* NoiseHC = idOf (Param::NoiseHC);
inline constexpr const char* NoiseLC = idOf (Param::NoiseLC);
inline constexpr const char* NoiseDec = idOf (Param::NoiseDecay);
inline constexpr const char* NoiseDist = idOf (Param::NoiseDist);
inline constexpr const char* NoiseSelfOsc = idOf (Param::NoiseSelfOsc);
inline constexpr const char* OutputGain = idOf (Param::OutputGain);
inline constexpr const char* Wobble = idOf (Param::Wobble);
inline constexpr const char* WobbleDepth = idOf (Param::WobbleDepth);
inline constexpr const char* WobbleSpeed = idOf (Param::WobbleSpeed);
inline constexpr const char* WobbleSync = idOf (Param::WobbleSync);
inline constexpr const char* WobbleSyncRate = idOf (Param::WobbleSyncRate);
inline constexpr const char* WobbleShape = idOf (Param::WobbleShape);
inline constexpr const char* WobbleWave = idOf (Param::WobbleWave);
inline constexpr const char* WobbleMode = idOf (Param::WobbleMode);
inline constexpr const char* WobbleBias = idOf (Param::WobbleBias);
inline constexpr const char* WobbleSpread = idOf (Param::WobbleSpread);
inline constexpr const char* Duck = idOf (Param::Duck);
inline constexpr const char* DuckAttack = idOf (Param::DuckAttack);
inline constexpr const char* DuckRelease = idOf (Param::DuckRelease);
inline constexpr const char* DuckLookahead = idOf (Param::DuckLookahead);
inline constexpr const char* DuckSidechain = idOf (Param::DuckSidechain);
inline constexpr const char* PreDelaySync = idOf (Param::PreDelaySync);
inline constexpr const char* PreDelaySyncRate = idOf (Param::PreDelaySyncRate);
} // namespace ParamID

// Identifiers in registration order, indexed by Param.
inline constexpr auto paramIdInOrder = []
{
    // Starts as all nulls. The loop then fills every slot, since the array's size is numParams.
    std::array<const char*, numParams> ids{};
    for (int i = 0; i < numParams; ++i)
        ids[static_cast<std::size_t> (i)] = parameterTable[i].id;
    return ids;
}();
