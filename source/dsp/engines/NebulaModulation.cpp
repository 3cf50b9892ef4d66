#include "dsp/engines/NebulaModulation.h"

#include "dsp/common/FastSine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr int minimumRing = 4096;

// Centre (8 ms) plus the deepest sweep (4 ms), plus the interpolation
// neighbour and one sample of margin, rounded up to a power of two so that
// indices wrap with a mask. Up to about 341 kHz this stays at 4096.
int ringSizeFor (double sampleRate)
{
    const double needed = std::min (0.012 * std::max (sampleRate, 0.0) + 2.0, 1.0e9);
    int size = minimumRing;
    while (static_cast<double> (size) < needed)
        size *= 2;
    return size;
}

double readInterpolated (const std::vector<double>& ring, int mask, double position) noexcept
{
    const double whole = std::trunc (position);
    const double frac = position - whole;
    const int first = static_cast<int> (whole) & mask;
    const int second = (first + 1) & mask;
    return ring[static_cast<std::size_t> (first)] * (1.0 - frac) +
           ring[static_cast<std::size_t> (second)] * frac;
}
} // namespace

void NebulaModulation::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    const auto size = static_cast<std::size_t> (ringSizeFor (newSampleRate));
    if (ringLeft.size() != size)
    {
        ringLeft.assign (size, 0.0);
        ringRight.assign (size, 0.0);
    }
    mask = static_cast<int> (size) - 1;
    clear();
}

void NebulaModulation::clear()
{
    std::fill (ringLeft.begin(), ringLeft.end(), 0.0);
    std::fill (ringRight.begin(), ringRight.end(), 0.0);
    writeIndex = 0;
    phase = 0.0;
}

template <typename Sample>
void NebulaModulation::process (Sample* left, Sample* right, int numSamples, float detune)
{
    if (!(detune > 0.0f) || ringLeft.empty())
        return;

    const double depth = 0.004 * std::min (static_cast<double> (detune), 1.0) * sampleRate;
    const double centre = 0.008 * sampleRate;
    const double increment = 2.199114857512855 / sampleRate; // 0.35 Hz
    const auto size = static_cast<double> (mask + 1);

    for (int i = 0; i < numSamples; ++i)
    {
        phase += increment;
        if (phase > twoPi)
            phase -= twoPi;

        const auto w = static_cast<std::size_t> (writeIndex);
        ringLeft[w] = static_cast<double> (left[i]);
        ringRight[w] = static_cast<double> (right[i]);

        // The right tap runs a quarter turn ahead: sin(phase + pi/2) is the cosine of the same phase.
        double sine = 0.0, cosine = 1.0;
        fastsine::sinCos (phase, sine, cosine);
        double posL = static_cast<double> (writeIndex) - centre - sine * depth;
        double posR = static_cast<double> (writeIndex) - centre - cosine * depth;
        if (posL < 0.0)
            posL += size;
        if (posR < 0.0)
            posR += size;

        writeIndex = (writeIndex + 1) & mask;
        left[i] = static_cast<Sample> (readInterpolated (ringLeft, mask, posL));
        right[i] = static_cast<Sample> (readInterpolated (ringRight, mask, posR));
    }
}

template void NebulaModulation::process<float> (float*, float*, int, float);
template void NebulaModulation::process<double> (double*, double*, int, float);
