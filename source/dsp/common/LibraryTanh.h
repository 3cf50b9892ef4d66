#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// The single-precision tanh of the C library this plug-in is built against
// (the classic fdlibm algorithm: tanh from expm1, expm1 by reduction modulo
// ln 2 and a rational fit), step by step in the same single-precision
// operations, so it returns the library's result to the bit (a test sweeps
// the float range against the library) without the two calls per sample.
// The fdlibm steps are freely distributable: Copyright (C) 1993 by Sun
// Microsystems, Inc.; permission to use, copy, modify and distribute this
// software is freely granted, provided that this notice is preserved.
namespace librarytanh
{
inline uint32_t bitsOf (float f) noexcept
{
    uint32_t u;
    std::memcpy (&u, &f, sizeof u);
    return u;
}

inline float floatOf (uint32_t u) noexcept
{
    float f;
    std::memcpy (&f, &u, sizeof f);
    return f;
}

// e^x - 1 for the arguments tanh hands on: finite, |x| below 44.
inline float expm1 (float x) noexcept
{
    constexpr float ln2Hi = 6.9313812256e-01f; // ln 2 in two parts: k ln2Hi is exact
    constexpr float ln2Lo = 9.0580006145e-06f;
    constexpr float invLn2 = 1.4426950216e+00f;
    constexpr float q1 = -3.3333335072e-02f, q2 = 1.5873016091e-03f, q3 = -7.9365076090e-05f,
                    q4 = 4.0082177293e-06f, q5 = -2.0109921195e-07f;

    const uint32_t word = bitsOf (x);
    const bool negative = (word & 0x80000000u) != 0;
    const uint32_t magnitude = word & 0x7fffffffu;
    if (magnitude >= 0x4195b844u && negative) // x below -27 ln 2: -1 to single precision
        return 1.0e-30f - 1.0f;

    // x = k ln 2 + r, with r held as x (rounded) and its correction c.
    int32_t k = 0;
    float c = 0.0f;
    if (magnitude > 0x3eb17218u) // |x| > ln 2 / 2
    {
        float hi, lo;
        if (magnitude < 0x3f851592u) // |x| < 1.5 ln 2
        {
            hi = negative ? x + ln2Hi : x - ln2Hi;
            lo = negative ? -ln2Lo : ln2Lo;
            k = negative ? -1 : 1;
        }
        else
        {
            k = static_cast<int32_t> (invLn2 * x + (negative ? -0.5f : 0.5f));
            const float t = static_cast<float> (k);
            hi = x - t * ln2Hi;
            lo = t * ln2Lo;
        }
        x = hi - lo;
        c = (hi - x) - lo;
    }
    else if (magnitude < 0x33000000u) // |x| < 2^-25
    {
        return x;
    }

    const float hfx = 0.5f * x;
    const float hxs = x * hfx;
    const float r1 = 1.0f + hxs * (q1 + hxs * (q2 + hxs * (q3 + hxs * (q4 + hxs * q5))));
    const float t = 3.0f - r1 * hfx;
    float e = hxs * ((r1 - t) / (6.0f - x * t));
    if (k == 0)
        return x - (x * e - hxs);
    e = (x * (e - c) - c);
    e -= hxs;
    if (k == -1)
        return 0.5f * (x - e) - 0.5f;
    if (k == 1)
        return x < -0.25f ? -2.0f * (e - (x + 0.5f)) : 1.0f + 2.0f * (x - e);
    // 2^k (1 + r + ...) - 1, k added to the exponent field.
    const auto scaled = [k] (float y) { return floatOf (bitsOf (y) + (static_cast<uint32_t> (k) << 23)); };
    if (k <= -2 || k > 56)
        return scaled (1.0f - (e - x)) - 1.0f;
    if (k < 23)
        return scaled (floatOf (0x3f800000u - (0x1000000u >> k)) - (e - x));
    return scaled ((x - (e + floatOf (static_cast<uint32_t> (0x7f - k) << 23))) + 1.0f);
}

inline float tanh (float x) noexcept
{
    const uint32_t word = bitsOf (x);
    const uint32_t magnitude = word & 0x7fffffffu;
    const bool negative = (word & 0x80000000u) != 0;
    if (magnitude >= 0x7f800000u) // infinities give +-1, NaN stays NaN
        return negative ? 1.0f / x - 1.0f : 1.0f / x + 1.0f;
    float z;
    if (magnitude < 0x41b00000u) // |x| < 22
    {
        if (magnitude == 0)
            return x;
        if (magnitude < 0x24000000u) // |x| < 2^-55
            return x * (1.0f + x);
        if (magnitude >= 0x3f800000u) // |x| >= 1
        {
            const float t = expm1 (2.0f * std::fabs (x));
            z = 1.0f - 2.0f / (t + 2.0f);
        }
        else
        {
            const float t = expm1 (-2.0f * std::fabs (x));
            z = -t / (t + 2.0f);
        }
    }
    else
    {
        z = 1.0f - 1.0e-30f;
    }
    return negative ? -z : z;
}
} // namespace librarytanh
