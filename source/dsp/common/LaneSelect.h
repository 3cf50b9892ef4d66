#pragma once

#include "dsp/common/Lanes.h"

#include <cstdint>
#include <emmintrin.h>

// Lane-by-lane choices as plain SSE2 bit operations. The vector extension's
// `mask != 0 ? a : b` is left to the compiler, which without SSE4.1 blends
// sometimes takes each lane apart and branches on it: on choices the signal
// makes at random, half of those branches mispredict. These never branch, and
// they only move bits, so every lane's value is exactly the one it selects.
namespace lanes
{
inline __m128d bitsOf (Mask m) noexcept
{
    return _mm_castsi128_pd (reinterpret_cast<__m128i> (m));
}

// a where the mask is set, b elsewhere.
inline Pair select (Mask m, Pair a, Pair b) noexcept
{
    const __m128d bits = bitsOf (m);
    return _mm_or_pd (_mm_and_pd (bits, a), _mm_andnot_pd (bits, b));
}

// -x where the mask is set, x elsewhere: the sign bit flipped, which is what
// negation does (also to zeros and NaNs).
inline Pair negateWhere (Mask m, Pair x) noexcept
{
    return _mm_xor_pd (x, _mm_and_pd (bitsOf (m), _mm_set1_pd (-0.0)));
}

// -x where bit 0 of the lane's bits is set: the sign bit takes that bit's place.
inline Pair negateWhereOdd (Mask bits, Pair x) noexcept
{
    return _mm_xor_pd (x, _mm_castsi128_pd (_mm_slli_epi64 (reinterpret_cast<__m128i> (bits), 63)));
}

// Two noise states held in the low two 32-bit lanes of a register.
inline __m128i statesOf (uint32_t a, uint32_t b) noexcept
{
    return _mm_set_epi32 (0, 0, static_cast<int> (b), static_cast<int> (a));
}

// xorshift32 (Xorshift.h) on both states at once: the same shifts, lane by lane.
inline __m128i xorshiftStates (__m128i x) noexcept
{
    x = _mm_xor_si128 (x, _mm_slli_epi32 (x, 13));
    x = _mm_xor_si128 (x, _mm_srli_epi32 (x, 17));
    return _mm_xor_si128 (x, _mm_slli_epi32 (x, 5));
}

// The two states of a register as doubles, exactly, through the 2^52 exponent trick.
inline Pair exactStates (__m128i states) noexcept
{
    const __m128i words = _mm_unpacklo_epi32 (states, _mm_set1_epi32 (0x43300000));
    return _mm_sub_pd (_mm_castsi128_pd (words), _mm_set1_pd (0x1p52));
}

inline Pair exactStates (uint32_t a, uint32_t b) noexcept
{
    return exactStates (statesOf (a, b));
}

// Noise states (as exact doubles) mapped to 0..1, x / (2^32 - 1), without
// the division: with t = x 2^-32 (exact), t + t (2^-32 + 2^-64) rounds to the
// same double as the division for every 32-bit x (checked for all of them),
// and the three operations cost a fraction of one division.
inline Pair unitsFromExactStates (Pair exact) noexcept
{
    const __m128d t = _mm_mul_pd (exact, _mm_set1_pd (0x1p-32));
    return _mm_add_pd (t, _mm_mul_pd (t, _mm_set1_pd (0x1p-32 + 0x1p-64)));
}

inline Pair unitsFromStates (uint32_t a, uint32_t b) noexcept
{
    return unitsFromExactStates (exactStates (a, b));
}

// True when |x| < limit in both lanes; false when either lane is NaN.
inline bool bothBelow (Pair magnitude, double limit) noexcept
{
    return _mm_movemask_pd (_mm_cmplt_pd (magnitude, _mm_set1_pd (limit))) == 3;
}
} // namespace lanes
