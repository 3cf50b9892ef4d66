/*
 * Wires the mid/side texture core into the aux processor shell, with six parameters that all
 * default to 1.
 */
#include "aux/MidSideTexturizer.h"

MidSideTexturizer::MidSideTexturizer()
    : AuxProcessorOn (
          "MidSideTexturizer", "MidSideTexturizerState",
          {{"BrightM", "PunchyM", "DryWetM", "BrightS", "PunchyS", "DryWetS"},
           {"Brightness Mid", "Punchy Mid", "Dry/Wet Mid", "Brightness Side", "Punchy Side", "Dry/Wet Side"},
           {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}})
{
}

void MidSideTexturizer::prepareToPlay (double sampleRate, int)
{
    // The core divides its slew scale by sampleRate/44100, so the rate must arrive here; this also
    // clears mid and side state.
    core.prepare (sampleRate);
}
