#pragma once

#include "common/Xorshift.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace nebula
{
// Writes one wet value to the buffer's sample type and advances the channel's
// noise state once, whatever the type. 32-bit buffers get a dither scaled to the
// value's own binary exponent (about 5.4e-8 of it, just under one float step),
// so that the rounding to float never leaves a fixed pattern; 64-bit buffers
// take the value as it is.
template <typename Sample>
Sample finishSample (double wet, uint32_t& noise) noexcept
{
    if constexpr (std::is_same_v<Sample, float>)
    {
        int exponent = 0;
        std::frexp (static_cast<float> (wet), &exponent);
        noise = xorshift32 (noise);
        const double dither =
            (static_cast<double> (noise) - 2147483647.0) * 5.5e-36 * std::ldexp (1.0, exponent + 62);
        return static_cast<float> (wet + dither);
    }
    else
    {
        noise = xorshift32 (noise);
        return wet;
    }
}
} // namespace nebula
