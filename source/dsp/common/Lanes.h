#pragma once

#include <cstdint>
#include <cstring>

// Two doubles worked on together: the compiler's vector extension, one SSE2
// register on x86-64. Where a per-sample loop handles two channels (or mid and
// side) with the same formulas, each lane carries out exactly the operations a
// scalar loop would, so results do not change; only the instructions are
// shared. Comparisons give a Mask per lane (all ones or zero), and
// `mask != 0 ? a : b` selects lane by lane without a branch.
namespace lanes
{
using Pair = double __attribute__ ((vector_size (16)));
using Mask = int64_t __attribute__ ((vector_size (16)));

// c in both lanes; as a constant expression it is loaded whole, not spread
// over the lanes at run time.
constexpr Pair both (double c) noexcept
{
    return Pair{c, c};
}

// |x| lane by lane: the sign bit cleared, as fabs does.
inline Pair abs (Pair x) noexcept
{
    Mask bits;
    std::memcpy (&bits, &x, sizeof bits);
    bits &= INT64_MAX;
    std::memcpy (&x, &bits, sizeof x);
    return x;
}

inline Mask maskOf (bool lane0, bool lane1) noexcept
{
    return Mask{lane0 ? -1 : 0, lane1 ? -1 : 0};
}

// Two doubles stored side by side, read or written as one Pair.
inline Pair load (const double* from) noexcept
{
    Pair v;
    std::memcpy (&v, from, sizeof v);
    return v;
}
} // namespace lanes
