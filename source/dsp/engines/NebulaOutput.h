#pragma once

#include "dsp/common/Xorshift.h"
#include "dsp/engines/ExponentDither.h"

#include <cstdint>
#include <type_traits>

namespace nebula
{
// Writes one wet value to the buffer's sample type and advances the channel's
// noise state once, whatever the type. 32-bit buffers get a dither scaled to the
// value's own binary exponent (about 5.4e-8 of it, just under one float step),
// so that the rounding to float never leaves a fixed pattern; 64-bit buffers
// take the value as it is. The advanced state is also kept as a double, for
// the next sample's input to read without converting it again.
template <typename Sample>
Sample finishSample (double wet, uint32_t& noise, double& noiseValue) noexcept
{
    noise = xorshift32 (noise);
    noiseValue = static_cast<double> (noise);
    if constexpr (std::is_same_v<Sample, float>)
        return dither::exponentScaled (wet, noiseValue);
    else
        return wet;
}
} // namespace nebula
