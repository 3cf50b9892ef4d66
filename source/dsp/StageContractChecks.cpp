// Holds every reverb engine and every wet-path stage to the one shape of
// StageContract.h, for 32-bit and 64-bit buffers. A stage that loses a member
// or changes its signature stops the build here.
#include "dsp/common/StageContract.h"

#include "dsp/engines/AuroraProcessor.h"
#include "dsp/engines/DeepSpaceState.h"
#include "dsp/engines/NebulaEngine.h"
#include "dsp/engines/NebulaModulation.h"
#include "dsp/engines/NebulaProcessor.h"
#include "dsp/engines/VoidProcessor.h"
#include "dsp/stages/Crush.h"
#include "dsp/stages/Ducker.h"
#include "dsp/stages/PreDelay.h"
#include "dsp/stages/PulseStage.h"
#include "dsp/stages/WetFilters.h"

static_assert (isStage<DeepSpaceState>, "DeepSpaceState lacks the stage shape");
static_assert (isStage<NebulaProcessor>, "NebulaProcessor lacks the stage shape");
static_assert (isStage<NebulaModulation>, "NebulaModulation lacks the stage shape");
static_assert (isStage<NebulaEngine>, "NebulaEngine lacks the stage shape");
static_assert (isStage<AuroraProcessor>, "AuroraProcessor lacks the stage shape");
static_assert (isStage<VoidProcessor>, "VoidProcessor lacks the stage shape");

static_assert (isStage<PreDelay>, "PreDelay lacks the stage shape");
static_assert (isStage<Crush>, "Crush lacks the stage shape");
static_assert (isStage<PulseStage>, "PulseStage lacks the stage shape");
static_assert (isStage<WetFilters>, "WetFilters lacks the stage shape");
static_assert (isStageWithBlockInputs<Ducker>, "Ducker lacks the stage shape");
