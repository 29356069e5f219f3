#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace Vorbex::Libs::JSON {

// Storage for tree nodes. A parsed reply is tens of thousands of small nodes that are released
// together; general-purpose malloc pays dearly for that pattern (coalescing every freed chunk
// on the next large request). Nodes and small child lists (blocks of up to 1 KB, in steps of
// 8 bytes) come from 64 KB slabs and go back to a per-thread free list, whatever thread made
// them; a thread's lists past 64 KB of one size go to shared spares that any thread reuses.
// Slabs are kept for the life of the process. Under AddressSanitizer the pool steps aside so
// freed nodes stay poisoned.
class JSONNodePool {
public:
    static constexpr size_t kMaxBlock = 1024;

    static void* Allocate(size_t bytes);
    static void Deallocate(void* block, size_t bytes) noexcept;
    // Bytes of pooled blocks this thread has handed out less those it took back (for
    // measurements; a thread releasing what another made goes below what it handed out).
    static size_t InUseBytes();
    // Bytes of slabs taken from the system by all threads (0 while the pool steps aside).
    static size_t ReservedBytes();
};

template <class T>
struct JSONNodeAllocator {
    using value_type = T;
    JSONNodeAllocator() noexcept = default;
    template <class U>
    JSONNodeAllocator(const JSONNodeAllocator<U>&) noexcept {}
    T* allocate(size_t n) {
        static_assert(alignof(T) <= 8, "pooled blocks are 8-byte aligned");
        return static_cast<T*>(JSONNodePool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* block, size_t n) noexcept { JSONNodePool::Deallocate(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const JSONNodeAllocator<U>&) const noexcept { return true; }
};

// std::make_shared with the node pool (node and control block in one pooled block).
template <class T, class... Args>
std::shared_ptr<T> MakeNode(Args&&... args) {
    return std::allocate_shared<T>(JSONNodeAllocator<T>(), std::forward<Args>(args)...);
}

} // namespace Vorbex::Libs::JSON
