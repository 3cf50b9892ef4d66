/*
 * Counts heap allocations per thread by replacing the global operator new family and, in the same
 * build, malloc, calloc and realloc, each of which bumps a thread-local counter while counting is
 * on. A ScopedAllocationCounter resets the counter and turns counting on when constructed, turns
 * it off when destroyed, and count() reads the total so far. The replacements exist only when
 * HALVENOR_COUNTS_ALLOCATIONS is nonzero.
 */
#include "support/AllocationCounter.h"

bool ScopedAllocationCounter::isAvailable()
{
    return HALVENOR_COUNTS_ALLOCATIONS != 0;
}

#include <cstdlib>
#include <new>

namespace
{
// These are thread-local, so other threads never add to the count. Guards do not nest: an inner
// guard resets the count, and its destruction stops counting for the outer one.
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

[[maybe_unused]] void noteAllocation() noexcept
{
    if (counting)
        ++allocations;
}
} // namespace

ScopedAllocationCounter::ScopedAllocationCounter()
{
    allocations = 0;
    counting = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    counting = false;
}

std::size_t ScopedAllocationCounter::count() const
{
    return allocations;
}

#if HALVENOR_COUNTS_ALLOCATIONS
void* operator new (std::size_t size)
{
    noteAllocation();
    // A zero-size request is raised to 1 so it still yields a distinct block; failure throws as
    // the standard requires.
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)
{
    // The array forms forward to the scalar forms and share their counting and zero-size rule.
    return operator new (size);
}

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return std::malloc (size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new (size, tag);
}

void operator delete (void* p) noexcept
{
    // Every delete form frees with std::free to match the malloc-based new; frees are never
    // counted.
    std::free (p);
}

void operator delete[] (void* p) noexcept
{
    std::free (p);
}

void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}

void operator delete[] (void* p, std::size_t) noexcept
{
    std::free (p);
}

// glibc exports its allocator under these names, which lets the test binary
// interpose malloc itself and still reach the real one.
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);

    void* malloc (std::size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, std::size_t size)
    {
        // realloc counts as an allocation whatever the size change, even a shrink.
        noteAllocation();
        return __libc_realloc (p, size);
    }
}
#endif
