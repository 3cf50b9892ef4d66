#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

// Whole-block questions about samples, asked of their bit patterns so that the
// loops have no branch and no floating-point compare per sample and the
// compiler takes several samples per instruction. A sample's magnitude bits
// (all but the sign) order like the magnitudes themselves as unsigned
// integers, with infinity above every finite value and NaN above infinity.
namespace samplescan
{
// The fields of a float or a double, all derived from its width and its
// mantissa's length.
template <typename Sample>
struct Layout
{
    static_assert (std::is_same_v<Sample, float> || std::is_same_v<Sample, double>);
    using Bits = std::conditional_t<sizeof (Sample) == 4, std::uint32_t, std::uint64_t>;
    static constexpr Bits top = Bits{1} << (8 * sizeof (Sample) - 1); // the sign bit
    static constexpr Bits magnitude = top - 1;                        // all but the sign
    static constexpr Bits exponentStep = Bits{1} << (std::numeric_limits<Sample>::digits - 1);
    static constexpr Bits exponent = magnitude - (exponentStep - 1); // the exponent field
};

template <typename Sample>
typename Layout<Sample>::Bits bitsOf (Sample x) noexcept
{
    typename Layout<Sample>::Bits bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

// True when no sample is infinite or NaN. Their exponent field is all ones,
// and only then does one more step of the exponent carry into the top bit.
template <typename Sample>
bool allFinite (const Sample* data, int numSamples) noexcept
{
    using L = Layout<Sample>;
    typename L::Bits carries = 0;
    for (int i = 0; i < numSamples; ++i)
        carries |= (bitsOf (data[i]) & L::exponent) + L::exponentStep;
    return (carries & L::top) == 0;
}

// True when every |sample| <= limit (false for NaN); limit must be finite and
// not negative. A magnitude above the limit's makes the difference wrap
// around into the top bit.
template <typename Sample>
bool allWithin (const Sample* data, int numSamples, Sample limit) noexcept
{
    using L = Layout<Sample>;
    const auto limitBits = bitsOf (limit);
    typename L::Bits wraps = 0;
    for (int i = 0; i < numSamples; ++i)
        wraps |= limitBits - (bitsOf (data[i]) & L::magnitude);
    return (wraps & L::top) == 0;
}
} // namespace samplescan
