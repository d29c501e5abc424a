/*
 * Global operator new raises one atomic maximum, then allocates with malloc, so both deletes
 * release with free.
 */
#include "support/AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> Largest{0};
} // namespace

void *operator new(std::size_t size)
{
    std::size_t seen = Largest.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once size is stored or no longer larger.
    while (size > seen && !Largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
    // malloc(0) may return null, which would throw here, so zero requests one byte.
    if (void *p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept { std::free(p); }

void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace outfitter::test {

std::size_t LargestAllocation() { return Largest.load(); }

void ResetLargestAllocation() { Largest.store(0); }

} // namespace outfitter::test
