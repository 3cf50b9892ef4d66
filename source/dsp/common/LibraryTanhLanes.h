#pragma once

#include "dsp/common/LibraryTanh.h"

#include <emmintrin.h>

// The library's single-precision tanh (see LibraryTanh.h) for four values at
// once in SSE2 lanes, every lane through exactly the operations the scalar
// steps take for it. The scalar steps branch on the argument's size; here
// each lane computes the shared part and picks its case by masks:
//  - expm1's reduction x = k ln 2 + r is the general one for every k, since
//    with t = 0 or t = +-1 it gives the same bits as the shortcuts for
//    |x| <= ln 2 / 2 and |x| < 1.5 ln 2;
//  - tanh only hands expm1 arguments of 2 or more (k from 3 to 63) or of
//    magnitude below 2 (k from -3 to 0), so the early exits for large
//    negative arguments never apply;
//  - 1 - 2^-k, 2^-k and the scaling by 2^k come from exponent fields, the
//    shifts by lane-dependent counts SSE2 does not have.
namespace librarytanh
{
inline __m128 select (__m128 mask, __m128 a, __m128 b) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, a), _mm_andnot_ps (mask, b));
}

inline __m128 fromInts (__m128i i) noexcept
{
    return _mm_castsi128_ps (i);
}

// 2^n for whole n in the normal range, built from the exponent field.
inline __m128 powerOfTwo (__m128i n) noexcept
{
    return fromInts (_mm_slli_epi32 (_mm_add_epi32 (n, _mm_set1_epi32 (127)), 23));
}

inline __m128 expm1Lanes (__m128 x) noexcept
{
    const __m128i word = _mm_castps_si128 (x);
    const __m128i magnitude = _mm_and_si128 (word, _mm_set1_epi32 (0x7fffffff));
    const __m128 negative = fromInts (_mm_cmplt_epi32 (word, _mm_setzero_si128()));
    const __m128 one = _mm_set1_ps (1.0f);
    const __m128 signedOne = _mm_or_ps (one, _mm_and_ps (negative, _mm_set1_ps (-0.0f)));

    // k: 0 for |x| <= ln 2 / 2, +-1 below 1.5 ln 2, else x / ln 2 rounded half away from 0.
    const __m128 nearZero = fromInts (_mm_cmplt_epi32 (magnitude, _mm_set1_epi32 (0x3eb17219)));
    const __m128 nearOne = fromInts (_mm_cmplt_epi32 (magnitude, _mm_set1_epi32 (0x3f851592)));
    const __m128 halfTowards = _mm_mul_ps (signedOne, _mm_set1_ps (0.5f));
    const __m128i kGeneral =
        _mm_cvttps_epi32 (_mm_add_ps (_mm_mul_ps (_mm_set1_ps (1.4426950216e+00f), x), halfTowards));
    const __m128 tGeneral = _mm_cvtepi32_ps (kGeneral);
    const __m128 t = _mm_andnot_ps (nearZero, select (nearOne, signedOne, tGeneral));
    const __m128i k = _mm_cvttps_epi32 (t);

    const __m128 hi = _mm_sub_ps (x, _mm_mul_ps (t, _mm_set1_ps (6.9313812256e-01f)));
    const __m128 lo = _mm_mul_ps (t, _mm_set1_ps (9.0580006145e-06f));
    const __m128 r = _mm_sub_ps (hi, lo);
    const __m128 c = _mm_sub_ps (_mm_sub_ps (hi, r), lo);

    const __m128 hfx = _mm_mul_ps (_mm_set1_ps (0.5f), r);
    const __m128 hxs = _mm_mul_ps (r, hfx);
    __m128 p = _mm_mul_ps (hxs, _mm_set1_ps (-2.0109921195e-07f));
    p = _mm_mul_ps (hxs, _mm_add_ps (_mm_set1_ps (4.0082177293e-06f), p));
    p = _mm_mul_ps (hxs, _mm_add_ps (_mm_set1_ps (-7.9365076090e-05f), p));
    p = _mm_mul_ps (hxs, _mm_add_ps (_mm_set1_ps (1.5873016091e-03f), p));
    p = _mm_mul_ps (hxs, _mm_add_ps (_mm_set1_ps (-3.3333335072e-02f), p));
    const __m128 r1 = _mm_add_ps (one, p);
    const __m128 t3 = _mm_sub_ps (_mm_set1_ps (3.0f), _mm_mul_ps (r1, hfx));
    const __m128 e0 = _mm_mul_ps (
        hxs, _mm_div_ps (_mm_sub_ps (r1, t3), _mm_sub_ps (_mm_set1_ps (6.0f), _mm_mul_ps (r, t3))));

    const __m128 kIsZero = fromInts (_mm_cmpeq_epi32 (k, _mm_setzero_si128()));
    const __m128 resultZero = _mm_sub_ps (r, _mm_sub_ps (_mm_mul_ps (r, e0), hxs));

    const __m128 e = _mm_sub_ps (_mm_sub_ps (_mm_mul_ps (r, _mm_sub_ps (e0, c)), c), hxs);
    const __m128 half = _mm_set1_ps (0.5f);
    const __m128 resultMinusOne = _mm_sub_ps (_mm_mul_ps (half, _mm_sub_ps (r, e)), half);
    const __m128 two = _mm_set1_ps (2.0f);
    const __m128 resultOne = select (_mm_cmplt_ps (r, _mm_set1_ps (-0.25f)),
                                     _mm_mul_ps (_mm_set1_ps (-2.0f), _mm_sub_ps (e, _mm_add_ps (r, half))),
                                     _mm_add_ps (one, _mm_mul_ps (two, _mm_sub_ps (r, e))));

    // 2^k (1 + r + ...) - 1 for the other k, k added to the exponent field.
    const __m128i kShifted = _mm_slli_epi32 (k, 23);
    const auto scaled = [kShifted] (__m128 y)
    { return fromInts (_mm_add_epi32 (_mm_castps_si128 (y), kShifted)); };
    const __m128i minusK = _mm_sub_epi32 (_mm_setzero_si128(), k);
    const __m128 eMinusR = _mm_sub_ps (e, r);
    const __m128 resultFar = _mm_sub_ps (scaled (_mm_sub_ps (one, eMinusR)), one);
    const __m128 resultMid = scaled (_mm_sub_ps (_mm_sub_ps (one, powerOfTwo (minusK)), eMinusR));
    const __m128 resultHigh = scaled (_mm_add_ps (_mm_sub_ps (r, _mm_add_ps (e, powerOfTwo (minusK))), one));

    const __m128 far = fromInts (
        _mm_or_si128 (_mm_cmplt_epi32 (k, _mm_set1_epi32 (-1)), _mm_cmpgt_epi32 (k, _mm_set1_epi32 (56))));
    const __m128 mid = fromInts (_mm_cmplt_epi32 (k, _mm_set1_epi32 (23)));
    __m128 result = select (far, resultFar, select (mid, resultMid, resultHigh));
    result = select (fromInts (_mm_cmpeq_epi32 (k, _mm_set1_epi32 (1))), resultOne, result);
    result = select (fromInts (_mm_cmpeq_epi32 (k, _mm_set1_epi32 (-1))), resultMinusOne, result);
    result = select (kIsZero, resultZero, result);
    // |x| < 2^-25: x itself.
    return select (fromInts (_mm_cmplt_epi32 (magnitude, _mm_set1_epi32 (0x33000000))), x, result);
}

inline __m128 tanhLanes (__m128 x) noexcept
{
    const __m128i word = _mm_castps_si128 (x);
    const __m128i magnitude = _mm_and_si128 (word, _mm_set1_epi32 (0x7fffffff));
    const __m128 sign = _mm_and_ps (x, _mm_set1_ps (-0.0f));
    const __m128 absolute = fromInts (magnitude);
    const __m128 one = _mm_set1_ps (1.0f);
    const __m128 two = _mm_set1_ps (2.0f);

    // |x| >= 1: 1 - 2 / (e^2|x| + 1); below: -t / (t + 2) with t = e^-2|x| - 1.
    const __m128 large = fromInts (_mm_cmpgt_epi32 (magnitude, _mm_set1_epi32 (0x3f7fffff)));
    const __m128 twice = _mm_mul_ps (two, absolute);
    const __m128 t = expm1Lanes (_mm_xor_ps (twice, _mm_andnot_ps (large, _mm_set1_ps (-0.0f))));
    const __m128 q =
        _mm_div_ps (select (large, two, _mm_xor_ps (t, _mm_set1_ps (-0.0f))), _mm_add_ps (t, two));
    const __m128 z = select (large, _mm_sub_ps (one, q), q);
    __m128 result = _mm_xor_ps (z, sign);

    // |x| >= 22, infinities and NaN: +-1 (NaN stays NaN); |x| < 2^-55: x (1 + x); zeros stay.
    const __m128 saturated = fromInts (_mm_cmpgt_epi32 (magnitude, _mm_set1_epi32 (0x41afffff)));
    const __m128 nan = _mm_cmpunord_ps (x, x);
    const __m128 unit = _mm_or_ps (_mm_set1_ps (1.0f - 1.0e-30f), sign);
    result = select (saturated, select (nan, _mm_add_ps (x, x), unit), result);
    const __m128 tiny = fromInts (_mm_cmplt_epi32 (magnitude, _mm_set1_epi32 (0x24000000)));
    const __m128 zero = fromInts (_mm_cmpeq_epi32 (magnitude, _mm_setzero_si128()));
    return select (zero, x, select (tiny, _mm_mul_ps (x, _mm_add_ps (one, x)), result));
}
} // namespace librarytanh
