/*
 * Delays the stereo wet signal through two circular double-precision lines of one shared length.
 * prepare sizes them, and setParams turns tempo or free time into a whole-sample delay through the
 * delays cache. process reads each delayed sample before writing the new one at writeIndex, which
 * both lines share and which wraps at lineLength. Also holds the note-value table kBeatsPerDiv.
 */
#include "dsp/stages/PreDelay.h"

#include "dsp/stages/ChoiceIndex.h"

#include <algorithm>
#include <cmath>

const std::array<double, 21> kBeatsPerDiv = {
    12.0,      8.0,  16.0 / 3.0, 6.0,       4.0,   8.0 / 3.0, 3.0,       2.0,    4.0 / 3.0, 1.5,        1.0,
    2.0 / 3.0, 0.75, 0.5,        1.0 / 3.0, 0.375, 0.25,      1.0 / 6.0, 0.1875, 0.125,     1.0 / 12.0,
};

void PreDelay::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    // At 48 kHz this is 384000 samples. Above 200 kHz the 1600000 cap applies, so at 384 kHz the
    // line holds about 4.2 s.
    const double eightSeconds = std::ceil (8.0 * sampleRate);
    lineLength = static_cast<int> (
        std::clamp (eightSeconds, static_cast<double> (minLineLength), static_cast<double> (maxLineLength)));
    lineLeft.assign (static_cast<size_t> (lineLength), 0.0);
    lineRight.assign (static_cast<size_t> (lineLength), 0.0);
    writeIndex = 0;
}

void PreDelay::reset() noexcept
{
    std::fill (lineLeft.begin(), lineLeft.end(), 0.0);
    std::fill (lineRight.begin(), lineRight.end(), 0.0);
    writeIndex = 0;
}

void PreDelay::setParams (const Params& params) noexcept
{
    // lineLength is part of the key, so a new prepare yields a delay under the new cap.
    blockDelay = delays.get ({static_cast<double> (params.derez), params.sync ? 1.0 : 0.0,
                              static_cast<double> (params.syncRate), params.bpm, sampleRate,
                              static_cast<double> (lineLength)},
                             [&] { return delayInSamples (params, sampleRate, lineLength); });
}

int PreDelay::delayInSamples (const PreDelayParams& params, double sampleRate, int lineLength) noexcept
{
    double seconds = 0.0;
    if (params.sync)
    {
        const int division = choiceIndex (params.syncRate, static_cast<int> (kBeatsPerDiv.size()) - 1);
        // Index 10 is one beat: at 120 bpm that is 0.5 s, or 24000 samples at 48 kHz.
        seconds = 60.0 * kBeatsPerDiv[static_cast<size_t> (division)] / params.bpm;
    }
    else
    {
        seconds = 2.0 * static_cast<double> (std::clamp (params.derez, 0.0f, 1.0f));
    }

    // Capped in floating point first: a very slow tempo makes the product far
    // larger than any int.
    const double samples = seconds * sampleRate;
    // Also sends NaN to 0, since the comparison fails for it.
    if (!(samples > 0.0))
        return 0;
    const double longest = static_cast<double> (std::max (lineLength - 1, 0));
    return static_cast<int> (std::round (std::min (samples, longest)));
}

template <typename Sample>
void PreDelay::process (Sample* left, Sample* right, int numSamples, int delaySamples) noexcept
{
    if (lineLeft.empty())
        return;

    double* const lineL = lineLeft.data();
    double* const lineR = lineRight.data();
    const int length = lineLength;
    // The cap keeps writeIndex − delay above −length, so a single addition of length brings
    // readIndex into range.
    const int delay = std::min (delaySamples, length - 1);

    if (delay <= 0)
    {
        // Zero or negative delays leave the buffers untouched but still record them.
        for (int k = 0; k < numSamples; ++k)
        {
            lineL[writeIndex] = static_cast<double> (left[k]);
            lineR[writeIndex] = static_cast<double> (right[k]);
            writeIndex = writeIndex + 1 == length ? 0 : writeIndex + 1;
        }
        return;
    }

    for (int k = 0; k < numSamples; ++k)
    {
        // Read before write, so the output is exactly `delay` samples late.
        int readIndex = writeIndex - delay;
        // With writeIndex 3, delay 5 and length 16, readIndex is −2 + 16 = 14.
        if (readIndex < 0)
            readIndex += length;
        const double delayedL = lineL[readIndex];
        const double delayedR = lineR[readIndex];
        lineL[writeIndex] = static_cast<double> (left[k]);
        lineR[writeIndex] = static_cast<double> (right[k]);
        left[k] = static_cast<Sample> (delayedL);
        right[k] = static_cast<Sample> (delayedR);
        writeIndex = writeIndex + 1 == length ? 0 : writeIndex + 1;
    }
}

template void PreDelay::process<float> (float*, float*, int, int) noexcept;
template void PreDelay::process<double> (double*, double*, int, int) noexcept;
