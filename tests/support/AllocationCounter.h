#pragma once

#include <cstddef>

// Sanitizer runtimes replace the allocator themselves, so the counting hooks
// are left out of those builds; the allocation tests run in the plain build.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define HALVENOR_COUNTS_ALLOCATIONS 0
#endif
#endif
#if !defined(HALVENOR_COUNTS_ALLOCATIONS)
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define HALVENOR_COUNTS_ALLOCATIONS 0
#else
#define HALVENOR_COUNTS_ALLOCATIONS 1
#endif
#endif

// Counts heap allocations made by the calling thread while a guard is alive.
// Both operator new and malloc are counted, since the framework's buffers
// allocate through malloc.
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();
    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

    std::size_t count() const;

    // False in sanitizer builds, where nothing is counted.
    static bool isAvailable();
};
