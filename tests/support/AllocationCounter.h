#pragma once

#include <cstddef>

// Counts heap allocations made by the calling thread while a guard is alive.
// Both operator new and (outside sanitizer builds) malloc are counted, since
// the framework's buffers allocate through malloc.
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();
    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

    std::size_t count() const;
};
