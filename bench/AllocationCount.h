#pragma once

// Counts every operator new of the program. Include it in exactly one file of a benchmark program: it replaces
// the global allocation functions.
#include <atomic>
#include <cstdlib>
#include <new>

namespace Bench {
inline std::atomic<long> allocations{0};
} // namespace Bench

[[gnu::noinline]] void* operator new(std::size_t size) {
    Bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
