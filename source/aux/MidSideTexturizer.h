#pragma once

#include "aux/AuxProcessorShell.h"
#include "dsp/aux/TextureCore.h"

// Adds a grainy, slew-dependent texture separately to the mid and the side of
// a stereo signal. The main processor runs it on every wet block; "Clouds"
// sets its two mix amounts.
class MidSideTexturizer : public AuxProcessorOn<TextureCore, TextureParams>
{
public:
    enum Parameter
    {
        BrightM,
        PunchyM,
        DryWetM,
        BrightS,
        PunchyS,
        DryWetS
    };

    MidSideTexturizer();

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
};
