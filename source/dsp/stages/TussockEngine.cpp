#include "dsp/stages/TussockEngine.h"

#include "dsp/common/LibraryTanh.h"
#include "dsp/common/LibraryTanhLanes.h"

#include <algorithm>
#include <cmath>
#include <limits>

const std::array<float, 6> divisions = {1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 32.0f};

namespace
{
constexpr float twoPi = 6.283185307179586f;

float waveValue (int wave, double p, float shape) noexcept
{
    const double s = static_cast<double> (shape);
    switch (wave)
    {
        case 0:
            return static_cast<float> (p < s ? (p / s) * 2.0 - 1.0 : ((1.0 - p) / (1.0 - s)) * 2.0 - 1.0);
        case 1:
            return p < s ? 1.0f : -1.0f;
        case 2:
            return static_cast<float> (2.0 * p - 1.0);
        case 3:
            return static_cast<float> (1.0 - 2.0 * p);
        default:
            return 0.0f;
    }
}
} // namespace

namespace
{
struct BlockSettings
{
    float drive;     // linear input gain
    float restPoint; // h = (1 + bias) / 2
    float omega;     // -2 pi / sample rate, radians per sample and hertz
    float smoothing; // one-pole coefficient of the 34 Hz modulation smoother
    float shape;     // clamped to 0.01..0.99
    const tussock::Params& params;
};

// The VCF's low-pass coefficient 1 - exp(cutoff x omega) for the last
// modulation exponent it was worked out for. Both channels share one
// exponent while their smoothers agree (no spread), and a square wave's
// smoother settles on a fixed value: then the library's pow and exp need not
// run again for the same exponent, and the result is the same to the bit.
struct CornerCache
{
    float exponent = std::numeric_limits<float>::quiet_NaN();
    float coefficient = 0.0f;
};

// Soft clipping, x -> tanh (drive x), in place: four samples at a time, the
// rest one by one, every sample to the bit what the library's tanh gives.
void clip (float* samples, int numSamples, float drive) noexcept
{
    const __m128 gain = _mm_set1_ps (drive);
    int k = 0;
    for (; k + 4 <= numSamples; k += 4)
        _mm_storeu_ps (samples + k, librarytanh::tanhLanes (_mm_mul_ps (gain, _mm_loadu_ps (samples + k))));
    for (; k < numSamples; ++k)
        samples[k] = librarytanh::tanh (drive * samples[k]);
}

// x: the input sample, already through clip.
inline float processSample (float x, double wavePhase, float& mod, float& filter, const BlockSettings& s,
                            CornerCache& cache) noexcept
{
    const tussock::Params& p = s.params;

    // Rectified before smoothing: the negative half of every wave is rest.
    const float target = std::max (waveValue (p.wave, wavePhase, s.shape) + p.offset, 0.0f);
    mod += (target - mod) * s.smoothing;

    if (p.mode != 0)
    {
        const float exponent = mod * p.depth * 3.0f;
        if (!(exponent == cache.exponent))
        {
            // Resting corner h x 3000 + 200 Hz, up to three octaves higher at full modulation.
            // The library's exp2 gives its pow (2, e) to the bit for every float e
            // (all 2^32 checked; the tests sweep the range) at half the cost.
            const float cutoff =
                std::clamp ((s.restPoint * 3000.0f + 200.0f) * std::exp2 (exponent), 20.0f, 15000.0f);
            const float z = std::exp (cutoff * s.omega);
            cache.exponent = exponent;
            cache.coefficient = 1.0f - z;
        }
        filter += (x - filter) * cache.coefficient;
        return filter * p.outputGain;
    }

    const float r = 0.5f * s.restPoint + mod * p.depth;
    const float gain = r < 0.0f ? 1.0f : (r > 1.0f ? 0.0f : 1.0f - r * r);
    return x * gain * p.outputGain;
}
} // namespace

void TussockEngine::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    phase = 0.0;
    leftState = {};
    rightState = {};
}

void TussockEngine::process (float* left, float* right, int numSamples,
                             const tussock::Params& params) noexcept
{
    const float omega = -twoPi / static_cast<float> (sampleRate);
    const Gains& g = gains.get (
        {static_cast<double> (params.driveDb), sampleRate},
        [&]
        {
            return Gains{params.driveDb <= -100.0f ? 0.0f : std::pow (10.0f, params.driveDb / 20.0f),
                         1.0f - std::exp (34.0f * omega)};
        });
    const BlockSettings s{
        g.drive, (1.0f + params.bias) * 0.5f, omega, g.smoothing, std::clamp (params.shape, 0.01f, 0.99f),
        params};
    CornerCache cache;

    // A non-finite rate would poison the phase for good; it stands still instead.
    double phaseStep = static_cast<double> (params.rateHz) / sampleRate;
    if (!std::isfinite (phaseStep))
        phaseStep = 0.0;
    const double spreadCycles = static_cast<double> (params.spread) * 0.5;

    clip (left, numSamples, s.drive);
    if (right != nullptr)
        clip (right, numSamples, s.drive);

    for (int k = 0; k < numSamples; ++k)
    {
        const double p = phase;
        double next = p + phaseStep;
        if (next >= 1.0 || next < 0.0)
        {
            // For ordinary rates this is the single subtraction of one cycle;
            // a step of a cycle or more (or a negative one) still lands in 0..1.
            next -= std::floor (next);
            if (next >= 1.0)
                next = 0.0;
        }
        phase = next;

        left[k] = processSample (left[k], p, leftState.mod, leftState.filter, s, cache);

        if (right != nullptr)
        {
            double p2 = p + spreadCycles;
            if (p2 >= 1.0)
                p2 -= 1.0;
            right[k] = processSample (right[k], p2, rightState.mod, rightState.filter, s, cache);
        }
    }
}
