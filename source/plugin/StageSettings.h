#pragma once

#include "dsp/stages/Ducker.h"
#include "dsp/stages/PulseStage.h"
#include "state/ParameterReader.h"

// The settings a stage takes for one block, mapped from the parameters the
// audio thread has read. The chain and the offline renderer's tail planning
// both ask here, so they always agree on what a setting means.
PulseParams pulseSettings (const ParameterValues& params, double tempo) noexcept;
DuckerParams duckerSettings (const ParameterValues& params) noexcept;
