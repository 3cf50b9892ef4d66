#pragma once

#include "dsp/common/ChangeCache.h"
#include "dsp/engines/NebulaModulation.h"
#include "dsp/engines/NebulaProcessor.h"

// The "Nebula" mode as one engine: the grid, then the slow vibrato after it.
// Both are owned elsewhere (the processor keeps them by name); this pairs them
// so that the mode is prepared, reset, set and run like every other engine.
class NebulaEngine
{
public:
    // The reverb controls the mode uses, each 0..1.
    struct Params
    {
        float replace;    // "Decay"
        float brightness; // "Brightness"
        float bigness;    // "Size"
        float detune;     // "Modulation": the vibrato's depth
    };

    NebulaEngine (NebulaProcessor& gridToRun, NebulaModulation& modulationToRun) noexcept
        : grid (gridToRun)
        , modulation (modulationToRun)
    {
    }

    void prepare (double sampleRate, int maxBlock)
    {
        grid.prepare (sampleRate, maxBlock);
        modulation.prepare (sampleRate, maxBlock);
    }

    void reset()
    {
        grid.reset();
        modulation.reset();
    }

    void setParams (const Params& params)
    {
        // The grid's lengths take a rounding per line: worked out again only when a setting moved.
        if (gridSettings.changed ({params.replace, params.brightness, params.bigness}))
            grid.setParams (NebulaProcessor::makeParams (params.replace, params.brightness, params.bigness));
        modulation.setParams ({params.detune});
    }

    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples)
    {
        grid.process (left, right, numSamples);
        modulation.process (left, right, numSamples);
    }

private:
    NebulaProcessor& grid;
    NebulaModulation& modulation;
    SettingsWatch<float, 3> gridSettings; // decay, brightness, size last handed to the grid
};
