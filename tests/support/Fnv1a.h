#pragma once

#include <cstddef>
#include <cstdint>

// 64-bit FNV-1a of a run of bytes: pins exact output and state bytes with a
// number short enough to keep in a table.
inline std::uint64_t fnv1a (const void* data, std::size_t size) noexcept
{
    const auto* bytes = static_cast<const unsigned char*> (data);
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i)
    {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}
