#pragma once

#include "dsp/common/Lanes.h"
#include "dsp/common/Xorshift.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <type_traits>

// Output dither of the 32-bit paths, scaled to the binary exponent of the value
// rounded to float: (state - 2147483647) x 5.5e-36 x 2^(e + 62), e as frexpf
// gives it. The exponent is read from the float's bits and the power of two is
// assembled from bits, which gives exactly what frexpf and ldexp give; zero,
// subnormal, infinite and NaN values take the library path.
namespace dither
{
inline int frexpExponent (float value) noexcept
{
    uint32_t bits = 0;
    std::memcpy (&bits, &value, sizeof bits);
    const uint32_t biased = (bits >> 23) & 0xffu;
    if (biased - 1u < 254u) // normal numbers: value = m x 2^e with m in [0.5, 1)
        return static_cast<int> (biased) - 126;
    int exponent = 0;
    std::frexp (value, &exponent);
    return exponent;
}

// 2^n for n within the normal double range (-1022..1023).
inline double powerOfTwo (int n) noexcept
{
    const uint64_t bits = static_cast<uint64_t> (n + 1023) << 52;
    double result = 0.0;
    std::memcpy (&result, &bits, sizeof result);
    return result;
}

// The dithered float output for a wet value, with the already advanced state
// as a double (exact: a 32-bit state fits a double's mantissa).
inline float exponentScaled (double wet, double advancedState) noexcept
{
    // frexpf exponents lie within -148..128, so 2^(e + 62) is a normal double.
    const int exponent = frexpExponent (static_cast<float> (wet));
    return static_cast<float> (wet + (advancedState - 2147483647.0) * 5.5e-36 * powerOfTwo (exponent + 62));
}

// exponentScaled for two channels at once: each lane rounds its wet
// value to float, reads the exponent from the float's bits, builds 2^(e + 62)
// from bits and adds the scaled noise, exactly the scalar operations. Zero,
// subnormal, infinite and NaN values (rare: silence before the first step)
// take the scalar form with its library path.
inline void exponentScaledPair (lanes::Pair wet, lanes::Pair advancedStates, float& left,
                                float& right) noexcept
{
    const __m128i biased =
        _mm_and_si128 (_mm_srli_epi32 (_mm_castps_si128 (_mm_cvtpd_ps (wet)), 23), _mm_set1_epi32 (0xff));
    const __m128i unusual = _mm_or_si128 (_mm_cmpeq_epi32 (biased, _mm_setzero_si128()),
                                          _mm_cmpeq_epi32 (biased, _mm_set1_epi32 (0xff)));
    if ((_mm_movemask_epi8 (unusual) & 0xff) != 0)
    {
        left = exponentScaled (wet[0], advancedStates[0]);
        right = exponentScaled (wet[1], advancedStates[1]);
        return;
    }
    // e = biased - 126, and 2^(e + 62) has the biased double exponent e + 62 + 1023.
    const __m128i exponents =
        _mm_unpacklo_epi32 (_mm_add_epi32 (biased, _mm_set1_epi32 (959)), _mm_setzero_si128());
    const lanes::Pair scale = _mm_castsi128_pd (_mm_slli_epi64 (exponents, 52));
    const lanes::Pair dithered =
        wet + (advancedStates - lanes::both (2147483647.0)) * lanes::both (5.5e-36) * scale;
    const __m128 rounded = _mm_cvtpd_ps (dithered);
    left = _mm_cvtss_f32 (rounded);
    right = _mm_cvtss_f32 (_mm_shuffle_ps (rounded, rounded, 1));
}

// Writes one wet value to the buffer's sample type and advances the channel's
// noise state once, whatever the type, so that both sample types see the same
// sequence. 32-bit buffers get the dither above (about 5.4e-8 of the value,
// just under one float step), so that the rounding to float never leaves a
// fixed pattern; 64-bit buffers take the value as it is. The advanced state is
// also kept as a double, for the next sample's input to read without
// converting it again.
template <typename Sample>
Sample finishSample (double wet, uint32_t& noise, double& noiseValue) noexcept
{
    noise = xorshift32 (noise);
    noiseValue = static_cast<double> (noise);
    if constexpr (std::is_same_v<Sample, float>)
        return exponentScaled (wet, noiseValue);
    else
        return wet;
}
} // namespace dither
