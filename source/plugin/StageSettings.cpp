/*
 * Maps the parameter values read for a chunk into the per-block settings of the pulse and ducker
 * stages.
 */
#include "plugin/StageSettings.h"

// The chain passes the host's tempo here only when wobble sync is on, and otherwise the sanitised
// tempo for no host value.
PulseParams pulseSettings (const ParameterValues& params, double tempo) noexcept
{
    return PulseParams{params.get (Param::Wobble),
                       params.get (Param::WobbleSpeed),
                       params.isOn (Param::WobbleSync),
                       params.get (Param::WobbleSyncRate),
                       params.get (Param::WobbleDepth),
                       params.get (Param::WobbleShape),
                       params.get (Param::WobbleBias),
                       params.get (Param::WobbleWave),
                       params.get (Param::WobbleMode),
                       params.get (Param::WobbleSpread),
                       tempo};
}

DuckerParams duckerSettings (const ParameterValues& params) noexcept
{
    // Only the sidechain switch is passed here; the chain gives the ducker null sidechain channels
    // when fewer than four channels are present.
    return DuckerParams{params.get (Param::Duck), params.get (Param::DuckAttack),
                        params.get (Param::DuckRelease), params.get (Param::DuckLookahead),
                        params.isOn (Param::DuckSidechain)};
}
