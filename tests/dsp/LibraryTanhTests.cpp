#include "dsp/common/LibraryTanh.h"
#include "dsp/common/LibraryTanhLanes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
// The library's tanh, the scalar steps and the lane form of one argument
// agree to the bit (NaN matches any NaN).
void expectLibraryBits (float x, float scalar, float lane)
{
    const float library = std::tanh (x);
    if (std::isnan (library))
    {
        EXPECT_TRUE (std::isnan (scalar) && std::isnan (lane)) << x;
        return;
    }
    EXPECT_EQ (librarytanh::bitsOf (library), librarytanh::bitsOf (scalar)) << std::hexfloat << x;
    EXPECT_EQ (librarytanh::bitsOf (library), librarytanh::bitsOf (lane)) << std::hexfloat << x;
}

// Every stride-th float bit pattern from first to last, four to a vector;
// stops at the first disagreement (one message, not millions).
void sweep (uint32_t first, uint32_t last, uint32_t stride)
{
    alignas (16) std::array<float, 4> in{}, out{};
    for (uint64_t word = first; word <= last; word += 4ull * stride)
    {
        for (size_t j = 0; j < 4; ++j)
            in[j] =
                librarytanh::floatOf (static_cast<uint32_t> (std::min<uint64_t> (word + j * stride, last)));
        _mm_store_ps (out.data(), librarytanh::tanhLanes (_mm_load_ps (in.data())));
        for (size_t j = 0; j < 4; ++j)
        {
            expectLibraryBits (in[j], librarytanh::tanh (in[j]), out[j]);
            if (::testing::Test::HasFailure())
                return;
        }
    }
}
} // namespace

// Sampled across every float (both signs, subnormals, infinities, NaNs):
// each of the library's cases (zero, below 2^-55, below 1, up to 22, beyond)
// and each of expm1's reductions are met many times over.
TEST (LibraryTanh, MatchesTheLibraryAcrossTheFloats)
{
    sweep (0u, 0xffffffffu, 1021u);
}

// Densely where the work is, around the case boundaries: 2^-25 .. 24 and
// its negative.
TEST (LibraryTanh, MatchesTheLibraryDenselyWhereAudioLies)
{
    for (const uint32_t sign : {0u, 0x80000000u})
        sweep (sign | 0x33000000u, sign | 0x41c00000u, 97u);
}

TEST (LibraryTanh, MatchesTheLibraryAtTheEdges)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const std::array<float, 16> edges{0.0f,
                                      -0.0f,
                                      std::numeric_limits<float>::denorm_min(),
                                      -std::numeric_limits<float>::denorm_min(),
                                      0x1p-55f,
                                      0x1.fffffep-56f,
                                      0x1p-25f,
                                      1.0f,
                                      0x1.fffffep-1f,
                                      -1.0f,
                                      22.0f,
                                      0x1.5ffffep4f,
                                      -22.0f,
                                      inf,
                                      -inf,
                                      std::numeric_limits<float>::quiet_NaN()};
    for (size_t i = 0; i < edges.size(); i += 4)
    {
        alignas (16) std::array<float, 4> out{};
        _mm_store_ps (out.data(), librarytanh::tanhLanes (_mm_loadu_ps (edges.data() + i)));
        for (size_t j = 0; j < 4; ++j)
            expectLibraryBits (edges[i + j], librarytanh::tanh (edges[i + j]), out[j]);
    }
}
