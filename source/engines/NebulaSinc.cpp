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

    // The taps are even about the centre tap (whose value is 1): each pair of
    // mirrored taps takes one multiplication of their summed inputs. Two
    // partial sums per channel, alternating, keep the additions from waiting on
    // each other; left and right run side by side. The result differs from the
    // tap-by-tap sum only by rounding.
    constexpr std::size_t centre = centreTap - 1;
    const double* const middle = history.data() + 2 * (p + 1 + centre);
    double even[2] = {middle[0], middle[1]};
    double odd[2] = {0.0, 0.0};
    std::size_t k = 1;
    for (; k + 1 <= centre; k += 2)
    {
        const double* before = middle - 2 * k;
        const double* after = middle + 2 * k;
        const double tapOdd = taps[centre + k];
        const double tapEven = taps[centre + k + 1];
        for (std::size_t c = 0; c < 2; ++c)
        {
            odd[c] += tapOdd * (before[c] + after[c]);
            even[c] += tapEven * (before[c - 2] + after[c + 2]);
        }
    }
    for (; k <= centre; ++k)
        for (std::size_t c = 0; c < 2; ++c)
            odd[c] += taps[centre + k] * (middle[c - 2 * k] + middle[c + 2 * k]);
    const double sumLeft = even[0] + odd[0];
    const double sumRight = even[1] + odd[1];

    outLeft = sumLeft * gain;
    outRight = sumRight * gain;
    --position;
}
