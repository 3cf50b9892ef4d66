#include "dsp/engines/NebulaModulation.h"

#include "dsp/common/FastSine.h"
#include "dsp/common/LaneSelect.h"
#include "dsp/common/Lanes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <emmintrin.h>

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

    using lanes::Pair;
    const double depth = 0.004 * std::min (static_cast<double> (detune), 1.0) * sampleRate;
    const double centre = 0.008 * sampleRate;
    const double increment = 2.199114857512855 / sampleRate; // 0.35 Hz
    const Pair depths = lanes::both (depth);
    const Pair size = lanes::both (static_cast<double> (mask + 1));

    // The state in locals for the loop: the rings' writes cannot touch them.
    double* const ringL = ringLeft.data();
    double* const ringR = ringRight.data();
    const int wrap = mask;
    int w = writeIndex;
    double sweep = phase;
    for (int i = 0; i < numSamples; ++i)
    {
        sweep += increment;
        if (sweep > twoPi)
            sweep -= twoPi;

        ringL[w] = static_cast<double> (left[i]);
        ringR[w] = static_cast<double> (right[i]);

        // The right tap runs a quarter turn ahead: sin(phase + pi/2) is the cosine of the same phase.
        double sine = 0.0, cosine = 1.0;
        fastsine::sinCos (sweep, sine, cosine);
        // Both read positions side by side, [left, right].
        Pair position = lanes::both (static_cast<double> (w) - centre) - Pair{sine, cosine} * depths;
        position = lanes::select (position < lanes::both (0.0), position + size, position);
        w = (w + 1) & wrap;

        // Never negative (a negative position has the ring's size added, which
        // is more than the longest delay) and never -0 (a difference that
        // comes out zero is +0), so the conversion to int truncates as
        // std::trunc does; the interpolation runs per lane as it was written.
        const __m128i truncated = _mm_cvttpd_epi32 (position);
        const Pair frac = position - Pair (_mm_cvtepi32_pd (truncated));
        const int firstL = _mm_cvtsi128_si32 (truncated) & wrap;
        const int firstR = _mm_cvtsi128_si32 (_mm_shuffle_epi32 (truncated, 1)) & wrap;
        const Pair before = {ringL[firstL], ringR[firstR]};
        const Pair after = {ringL[(firstL + 1) & wrap], ringR[(firstR + 1) & wrap]};
        const Pair out = before * (lanes::both (1.0) - frac) + after * frac;
        left[i] = static_cast<Sample> (out[0]);
        right[i] = static_cast<Sample> (out[1]);
    }
    writeIndex = w;
    phase = sweep;
}

template void NebulaModulation::process<float> (float*, float*, int, float);
template void NebulaModulation::process<double> (double*, double*, int, float);
