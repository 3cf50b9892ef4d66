/*
 * Wires the noise core into the aux processor shell with six parameters.
 */
#include "aux/NoiseProcessor.h"

// Decay 1 gives release 0, so the envelope holds its peak; Distance 0 gives n = 1, so the average
// is a single tap.
NoiseProcessor::NoiseProcessor()
    : AuxProcessorOn ("Noise", "NoiseState",
                      {{"HighCut", "LowCut", "LShape", "Decay", "Distnc", "NoiseDryWet"},
                       {"High Cut", "Low Cut", "L Shape", "Decay", "Distance", "Noise Wet"},
                       {0.5f, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f}})
{
}

void NoiseProcessor::prepareToPlay (double, int)
{
    reset();
}
