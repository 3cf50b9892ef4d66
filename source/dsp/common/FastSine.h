#pragma once

#include "dsp/common/LaneSelect.h"
#include "dsp/common/Lanes.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

// Sine and cosine that the compiler can inline into a per-sample loop, for
// the audio path's many sine evaluations. Arguments up to about 800 000 in
// magnitude are reduced by multiples of pi/2 (pi/2 held in three parts, so the
// reduction is exact to about 1e-16 of the argument) and evaluated by Taylor
// polynomials on |r| <= pi/4, whose truncation error stays below 1e-16. The
// results differ from the C library's by a few units in the last place at
// most; larger and non-finite arguments go to the library. The lane forms at
// the end evaluate two arguments at once without branching on their values.
namespace fastsine
{
using lanes::Pair;

// The Taylor coefficients (-1)^j / n! of sine (n = 2j + 1) and cosine
// (n = 2j). Every factorial up to 21! is a whole number a double holds
// exactly, so each coefficient is the one division rounded once: the same
// value wherever a kernel below takes it.
template <size_t count>
constexpr std::array<double, count> seriesCoefficients (int firstPower) noexcept
{
    // The first power is 0 (cosine) or 1 (sine), whose factorial is 1.
    std::array<double, count> coefficients{};
    double factorial = 1.0;
    for (size_t j = 0; j < count; ++j)
    {
        const int power = firstPower + 2 * static_cast<int> (j);
        if (j > 0)
            factorial *= static_cast<double> ((power - 1) * power);
        coefficients[j] = (j % 2 == 0 ? 1.0 : -1.0) / factorial;
    }
    return coefficients;
}

inline constexpr auto kSineCoefficients = seriesCoefficients<11> (1);  // x^1 .. x^21
inline constexpr auto kCosineCoefficients = seriesCoefficients<9> (0); // x^0 .. x^16

// Horner's rule on z over coefficients[first..last], from the smallest term up.
template <size_t first, size_t last, size_t count>
inline double horner (const std::array<double, count>& coefficients, double z) noexcept
{
    static_assert (first <= last && last < count);
    double p = coefficients[last];
    for (size_t j = last; j-- > first;)
        p = coefficients[j] + z * p;
    return p;
}

// sin x for |x| <= pi/4: terms up to x^15 (the next one is below 5e-17).
inline double sinKernel (double x) noexcept
{
    const double z = x * x;
    return x + x * z * horner<1, 7> (kSineCoefficients, z);
}

// cos x for |x| <= pi/4: terms up to x^16 (the next one is below 3e-18).
inline double cosKernel (double x) noexcept
{
    const double z = x * x;
    return 1.0 - 0.5 * z + z * z * horner<2, 8> (kCosineCoefficients, z);
}

// x = r + q pi/2 with |r| <= pi/4 (about); q is returned modulo 4.
inline bool reduce (double x, double& r, int& quadrant) noexcept
{
    if (!(std::fabs (x) < 8.0e5))
        return false;
    // pi/2 = hi + mid + lo; hi and mid have 33 significant bits, so q times
    // either is exact for q below 2^20.
    constexpr double hi = 1.5707963267341256;
    constexpr double mid = 6.077100506303966e-11;
    constexpr double lo = 2.0222662487959506e-21;
    constexpr double twoOverPi = 0.6366197723675814;
    // Round to the nearest integer by the 1.5 x 2^52 shift (round-to-nearest
    // mode, the default of every audio thread).
    constexpr double shift = 6755399441055744.0;
    const double q = (x * twoOverPi + shift) - shift;
    r = ((x - q * hi) - q * mid) - q * lo;
    quadrant = static_cast<int> (q) & 3;
    return true;
}

inline double sin (double x) noexcept
{
    if (std::fabs (x) <= 0.7853981633974483)
        return sinKernel (x);
    double r = 0.0;
    int quadrant = 0;
    if (!reduce (x, r, quadrant))
        return std::sin (x);
    switch (quadrant)
    {
        case 0:
            return sinKernel (r);
        case 1:
            return cosKernel (r);
        case 2:
            return -sinKernel (r);
        default:
            return -cosKernel (r);
    }
}

// Both kernels' polynomials side by side, the sine's in lane 0 and the
// cosine's in lane 1: each lane runs its kernel's very operations on the same
// coefficients, so both results are theirs to the bit, in about half the
// instructions.
inline void sinCosKernels (double x, double& s, double& c) noexcept
{
    const double z = x * x;
    const Pair zz = lanes::both (z);
    Pair p = Pair{kSineCoefficients[7], kCosineCoefficients[8]};
    for (size_t j = 7; j-- > 1;)
        p = Pair{kSineCoefficients[j], kCosineCoefficients[j + 1]} + zz * p;
    s = x + x * z * p[0];
    c = 1.0 - 0.5 * z + z * z * p[1];
}

// sin x and cos x from one reduction.
inline void sinCos (double x, double& s, double& c) noexcept
{
    double r = x;
    int quadrant = 0;
    if (std::fabs (x) > 0.7853981633974483 && !reduce (x, r, quadrant))
    {
        s = std::sin (x);
        c = std::cos (x);
        return;
    }
    double sr = 0.0, cr = 1.0;
    sinCosKernels (r, sr, cr);
    switch (quadrant)
    {
        case 0:
            s = sr;
            c = cr;
            break;
        case 1:
            s = cr;
            c = -sr;
            break;
        case 2:
            s = -sr;
            c = -cr;
            break;
        default:
            s = -cr;
            c = sr;
            break;
    }
}

// The sine's coefficients in both lanes, for the lane forms below.
inline constexpr std::array<Pair, kSineCoefficients.size()> kSineTerms = []
{
    std::array<Pair, kSineCoefficients.size()> terms{};
    for (size_t j = 0; j < terms.size(); ++j)
        terms[j] = lanes::both (kSineCoefficients[j]);
    return terms;
}();

// sin r from the series' terms up to r^(2 terms + 1), by Horner's rule on r²
// from the smallest term up, in both lanes.
template <int terms>
inline Pair sineSeries (Pair r) noexcept
{
    static_assert (terms >= 1 && terms < static_cast<int> (kSineTerms.size()));
    // The terms are read from the table as memory operands: left to itself the
    // compiler rebuilds each from a scalar (a load and a shuffle) on every
    // call. The empty asm only hides where the pointer points.
    const Pair* table = kSineTerms.data();
    asm("" : "+r"(table));
    const Pair z = r * r;
    Pair p = table[terms];
    for (int j = terms - 1; j >= 1; --j)
        p = table[j] + z * p;
    return r + r * z * p;
}

// sin of both lanes for |x| <= 1, without reduction: terms up to x^17 (the
// next one is below 1e-17).
inline Pair sinSmallLanes (Pair x) noexcept
{
    return sineSeries<8> (x);
}

// sin of both lanes without a branch on the data, so random arguments cost no
// mispredictions: x = r + q pi with |r| <= pi/2 (pi held in three parts, as
// pi/2 above), sin x = (-1)^q sin r, and sin r from terms up to r^21 (the next
// one is below 2e-18). Every lane must lie within |x| < 8e5.
inline Pair sinLanes (Pair x) noexcept
{
    constexpr Pair hi = lanes::both (3.1415926534682512);
    constexpr Pair mid = lanes::both (1.2154201012607932e-10);
    constexpr Pair lo = lanes::both (4.044532497591901e-21);
    constexpr Pair oneOverPi = lanes::both (0.3183098861837907);
    constexpr Pair shift = lanes::both (6755399441055744.0);
    // After the shift the nearest integer sits in the low mantissa bits: its
    // lowest bit is the parity of q, also for negative arguments.
    const Pair shifted = x * oneOverPi + shift;
    const Pair q = shifted - shift;
    const Pair r = ((x - q * hi) - q * mid) - q * lo;
    lanes::Mask bits;
    std::memcpy (&bits, &shifted, sizeof bits);
    return lanes::negateWhereOdd (bits, sineSeries<10> (r));
}

// True when every lane is within the range sinLanes accepts (false for NaN).
inline bool withinLaneRange (Pair x) noexcept
{
    return lanes::bothBelow (lanes::abs (x), 8.0e5);
}
} // namespace fastsine
