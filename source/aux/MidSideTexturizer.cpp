#include "aux/MidSideTexturizer.h"

MidSideTexturizer::MidSideTexturizer()
    : AuxProcessorShell ("MidSideTexturizerState", {{{"BrightM", "Brightness Mid", 1.0f},
                                                     {"PunchyM", "Punchy Mid", 1.0f},
                                                     {"DryWetM", "Dry/Wet Mid", 1.0f},
                                                     {"BrightS", "Brightness Side", 1.0f},
                                                     {"PunchyS", "Punchy Side", 1.0f},
                                                     {"DryWetS", "Dry/Wet Side", 1.0f}}})
{
}

void MidSideTexturizer::prepareToPlay (double sampleRate, int)
{
    core.prepare (sampleRate);
}

void MidSideTexturizer::reset()
{
    core.reset();
}

void MidSideTexturizer::processBlockRaw (double* left, double* right, int numSamples)
{
    TextureParams params;
    params.brightM = static_cast<double> (raw (BrightM));
    params.punchyM = static_cast<double> (raw (PunchyM));
    params.dryWetM = static_cast<double> (raw (DryWetM));
    params.brightS = static_cast<double> (raw (BrightS));
    params.punchyS = static_cast<double> (raw (PunchyS));
    params.dryWetS = static_cast<double> (raw (DryWetS));
    core.processBlockRaw (left, right, numSamples, params);
}
