#include "dsp/engines/NebulaSinc.h"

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
    : history (storedPairs, lanes::Pair{0.0, 0.0})
{
}

void NebulaSinc::setOmega (double omega)
{
    if (omega == currentOmega)
        return;

    currentOmega = omega;
    // Taps centreTap..numTaps; each mirrored tap below the centre is the same
    // value, sin(-x) / -x being sin(x) / x.
    for (int j = centreTap; j <= numTaps; ++j)
    {
        const auto k = static_cast<double> (j - centreTap);
        taps[static_cast<std::size_t> (j - centreTap)] =
            lanes::both ((j == centreTap) ? 1.0 : std::sin (k * omega) / (k * omega));
    }
    gain = std::sqrt (omega) * 0.25;
}

void NebulaSinc::clear()
{
    std::fill (history.begin(), history.end(), lanes::Pair{0.0, 0.0});
    position = 0;
}

void NebulaSinc::filter (double inLeft, double inRight, double& outLeft, double& outRight) noexcept
{
    if (position < 0 || position > ringMask)
        position = ringMask;

    using lanes::Pair;
    const auto p = static_cast<std::size_t> (position);
    const Pair in = {inLeft, inRight};
    history[p] = in;
    if (position < numTaps)
        history[p + historySize] = in;

    // The taps are even about the centre tap (whose value is 1): each pair of
    // mirrored taps takes one multiplication of their summed inputs. Left and
    // right run side by side in the two lanes of a vector, and two partial
    // sums, alternating, keep the additions from waiting on each other. The
    // result differs from the tap-by-tap sum only by rounding.
    constexpr std::ptrdiff_t centre = centreTap - 1;
    const Pair* const middle = history.data() + (p + 1 + centre);
    Pair even = middle[0];
    Pair odd = {0.0, 0.0};
    std::ptrdiff_t k = 1;
    for (; k + 1 <= centre; k += 2)
    {
        odd += taps[static_cast<std::size_t> (k)] * (middle[-k] + middle[k]);
        even += taps[static_cast<std::size_t> (k + 1)] * (middle[-k - 1] + middle[k + 1]);
    }
    for (; k <= centre; ++k)
        odd += taps[static_cast<std::size_t> (k)] * (middle[-k] + middle[k]);
    const Pair sum = even + odd;
    const double sumLeft = sum[0];
    const double sumRight = sum[1];

    outLeft = sumLeft * gain;
    outRight = sumRight * gain;
    --position;
}
