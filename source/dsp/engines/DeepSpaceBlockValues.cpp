#include "dsp/engines/DeepSpaceBlockValues.h"

#include <algorithm>
#include <cmath>

std::array<int, kDeepSpaceLineCount> deepSpaceLineLengths (double bigness) noexcept
{
    const double size = bigness * 1.77 + 0.1;
    std::array<int, kDeepSpaceLineCount> lengths{};
    for (size_t k = 0; k < lengths.size(); ++k)
    {
        // Within 0..1 the longest length is capacity - 1; the cap only guards memory against a
        // value outside that range.
        const double length = std::trunc (kDeepSpaceLineBases[k] * size);
        lengths[k] =
            static_cast<int> (std::min (length, static_cast<double> (kDeepSpaceLineCapacities[k] - 1)));
    }
    return lengths;
}

double deepSpaceStepSize (double sampleRate) noexcept
{
    const double rateRatio = sampleRate * 2.2675736961451248e-05; // SR / 44100
    const double stepSize = 1.0 / rateRatio;
    if (stepSize < 0.0005)
        return 0.0005;
    if (stepSize > 1.0)
        return 1.0;
    return 1.0 / std::trunc (1.0 / stepSize);
}

DeepSpaceBlockValues computeDeepSpaceBlockValues (const DeepSpaceParams& params, double sampleRate) noexcept
{
    DeepSpaceBlockValues v{};
    v.feedbackGain = 0.0625 + 0.0625 * params.replace;
    v.inputGain = (1.0 - 8.0 * v.feedbackGain) * 1.333;

    const double rateRatio = sampleRate * 2.2675736961451248e-05;
    const double open = 1.00001 - (1.0 - params.brightness);
    v.toneCoef = open * open / std::sqrt (rateRatio);
    // Below 44.1 kHz the division pushes the coefficient past 1 (2.35 at 8 kHz) and the lowpass
    // pole past the unit circle; a coefficient of 1 is the widest the filter can open.
    if (rateRatio < 1.0 && v.toneCoef > 1.0)
        v.toneCoef = 1.0;

    v.vibRate = params.detune * params.detune * params.detune * 0.001;
    v.stepSize = deepSpaceStepSize (sampleRate);
    v.lengths = deepSpaceLineLengths (params.bigness);
    return v;
}
