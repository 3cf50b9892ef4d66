#include "engines/NebulaSinc.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{
constexpr int centreTap = 36; // taps are numbered 1..71, symmetric about 36
constexpr int ringMask = NebulaSinc::historySize - 1;
constexpr std::size_t storedPairs = NebulaSinc::historySize + NebulaSinc::numTaps;
} // namespace

NebulaSinc::NebulaSinc()
    : history (2 * storedPairs, 0.0)
{
}

void NebulaSinc::setOmega (double omega)
{
    if (omega == currentOmega)
        return;

    currentOmega = omega;
    for (int j = 1; j <= numTaps; ++j)
    {
        const auto k = static_cast<double> (j - centreTap);
        taps[static_cast<std::size_t> (j - 1)] = (j == centreTap) ? 1.0 : std::sin (k * omega) / (k * omega);
    }
    gain = std::sqrt (omega) * 0.25;
}

void NebulaSinc::clear()
{
    std::fill (history.begin(), history.end(), 0.0);
    position = 0;
}

void NebulaSinc::filter (double inLeft, double inRight, double& outLeft, double& outRight) noexcept
{
    if (position < 0 || position > ringMask)
        position = ringMask;

    const auto p = static_cast<std::size_t> (position);
    history[2 * p] = inLeft;
    history[2 * p + 1] = inRight;
    if (position < numTaps)
    {
        history[2 * (p + historySize)] = inLeft;
        history[2 * (p + historySize) + 1] = inRight;
    }

    // Summed tap by tap from tap 1 upwards, the same order for every caller,
    // so the result never depends on how the ring happens to be laid out.
    const double* window = history.data() + 2 * (p + 1);
    double sumLeft = 0.0, sumRight = 0.0;
    for (std::size_t j = 0; j < numTaps; ++j)
    {
        sumLeft += taps[j] * window[2 * j];
        sumRight += taps[j] * window[2 * j + 1];
    }

    outLeft = sumLeft * gain;
    outRight = sumRight * gain;
    --position;
}
