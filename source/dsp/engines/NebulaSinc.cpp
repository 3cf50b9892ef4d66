#include "dsp/engines/NebulaSinc.h"

#include "dsp/common/Lanes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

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
    // mirrored taps takes one multiplication of their summed inputs. Left and
    // right run side by side in the two lanes of a vector, and two partial
    // sums, alternating, keep the additions from waiting on each other. The
    // result differs from the tap-by-tap sum only by rounding.
    using lanes::Pair;
    constexpr std::size_t centre = centreTap - 1;
    const double* const middle = history.data() + 2 * (p + 1 + centre);
    const auto at = [middle] (std::ptrdiff_t offset) { return lanes::load (middle + 2 * offset); };
    Pair even = at (0);
    Pair odd = {0.0, 0.0};
    std::ptrdiff_t k = 1;
    for (; k + 1 <= static_cast<std::ptrdiff_t> (centre); k += 2)
    {
        odd += taps[centre + static_cast<std::size_t> (k)] * (at (-k) + at (k));
        even += taps[centre + static_cast<std::size_t> (k) + 1] * (at (-k - 1) + at (k + 1));
    }
    for (; k <= static_cast<std::ptrdiff_t> (centre); ++k)
        odd += taps[centre + static_cast<std::size_t> (k)] * (at (-k) + at (k));
    const Pair sum = even + odd;
    const double sumLeft = sum[0];
    const double sumRight = sum[1];

    outLeft = sumLeft * gain;
    outRight = sumRight * gain;
    --position;
}
