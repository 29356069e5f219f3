#include "foundation/json/JSONNodePool.h"

#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define JEWEL_JSON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JEWEL_JSON_ASAN 1
#endif
#endif

// Sanitized builds leave nodes to the sanitizer's own allocator (leak reports included) unless
// JEWEL_JSON_POOL_FORCE asks for the pool, which then poisons the blocks it holds.
#if defined(JEWEL_JSON_ASAN) && !defined(JEWEL_JSON_POOL_FORCE)
#define JEWEL_JSON_POOL_OFF 1
#endif

#if defined(JEWEL_JSON_ASAN)
#include <sanitizer/asan_interface.h>
#define JEWEL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define JEWEL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define JEWEL_POISON(p, n) ((void)(p), (void)(n))
#define JEWEL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Vorbex::Libs::JSON {

#ifndef JEWEL_JSON_POOL_OFF

namespace {

// Blocks come in steps of 8 bytes, the alignment every node, entry and control block needs.
constexpr size_t kGranule = 8;
constexpr size_t kClassCount = JSONNodePool::kMaxBlock / kGranule;
constexpr size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// A free block is poisoned except while the pool itself reads or writes its link.
FreeBlock* NextOf(FreeBlock* block) {
    JEWEL_UNPOISON(block, sizeof(FreeBlock));
    FreeBlock* next = block->next;
    JEWEL_POISON(block, sizeof(FreeBlock));
    return next;
}
void Link(FreeBlock* block, FreeBlock* next, size_t size) {
    JEWEL_UNPOISON(block, sizeof(FreeBlock));
    block->next = next;
    JEWEL_POISON(block, size);
}

// Free blocks of threads that have ended, and every slab (never released, so still reachable).
struct Shared {
    std::mutex mutex;
    FreeBlock* orphans[kClassCount] = {};
    std::vector<void*> slabs;
};

Shared& Global() {
    static Shared* shared = new Shared;  // outlives every thread and static destructor
    return *shared;
}

// Trivially destructible, so it stays usable while statics are torn down after thread exit.
struct ThreadPool {
    FreeBlock* free[kClassCount];
    char* bump;
    char* bumpEnd;
    size_t inUse;
    bool retired;
};
thread_local ThreadPool tPool;

// At thread exit the free lists go to the shared orphans; later releases on this thread
// (static trees torn down after it) take the locked path.
void Retire() {
    Shared& shared = Global();
    std::lock_guard<std::mutex> lock(shared.mutex);
    for (size_t c = 0; c < kClassCount; ++c) {
        FreeBlock* list = tPool.free[c];
        if (list == nullptr) continue;
        FreeBlock* tail = list;
        for (FreeBlock* next = NextOf(tail); next != nullptr; next = NextOf(tail)) tail = next;
        Link(tail, shared.orphans[c], sizeof(FreeBlock));
        shared.orphans[c] = list;
        tPool.free[c] = nullptr;
    }
    tPool.retired = true;
}
struct Retirer {
    ~Retirer() { Retire(); }
};
thread_local Retirer tRetirer;

void* AllocateSlow(size_t c) {
    const size_t size = (c + 1) * kGranule;
    Shared& shared = Global();
    std::lock_guard<std::mutex> lock(shared.mutex);
    if (FreeBlock* block = shared.orphans[c]) {
        if (tPool.retired) {
            shared.orphans[c] = NextOf(block);
        } else {
            // Adopt the whole list.
            shared.orphans[c] = nullptr;
            tPool.free[c] = NextOf(block);
        }
        JEWEL_UNPOISON(block, size);
        return block;
    }
    auto* slab = static_cast<char*>(::operator new(kSlabBytes));
    shared.slabs.push_back(slab);
    JEWEL_POISON(slab + size, kSlabBytes - size);
    if (!tPool.retired) {
        tPool.bump = slab + size;
        tPool.bumpEnd = slab + kSlabBytes;
        (void)&tRetirer;  // registers the exit hook for this thread
    }
    return slab;
}

} // namespace

void* JSONNodePool::Allocate(size_t bytes) {
    if (bytes == 0 || bytes > kMaxBlock) return ::operator new(bytes);
    const size_t c = (bytes - 1) / kGranule;
    const size_t size = (c + 1) * kGranule;
    tPool.inUse += size;
    if (FreeBlock* block = tPool.free[c]) {
        FreeBlock* next = NextOf(block);
        tPool.free[c] = next;
        // Freed blocks are scattered; warm the next one before the next node asks for it.
        __builtin_prefetch(next, 1);
        JEWEL_UNPOISON(block, size);
        return block;
    }
    if (tPool.bump != nullptr && static_cast<size_t>(tPool.bumpEnd - tPool.bump) >= size) {
        void* block = tPool.bump;
        tPool.bump += size;
        JEWEL_UNPOISON(block, size);
        return block;
    }
    return AllocateSlow(c);
}

void JSONNodePool::Deallocate(void* block, size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes == 0 || bytes > kMaxBlock) {
        ::operator delete(block);
        return;
    }
    const size_t c = (bytes - 1) / kGranule;
    const size_t size = (c + 1) * kGranule;
    tPool.inUse -= size;
    auto* freed = static_cast<FreeBlock*>(block);
    if (tPool.retired) {
        Shared& shared = Global();
        std::lock_guard<std::mutex> lock(shared.mutex);
        Link(freed, shared.orphans[c], size);
        shared.orphans[c] = freed;
        return;
    }
    Link(freed, tPool.free[c], size);
    tPool.free[c] = freed;
}

size_t JSONNodePool::InUseBytes() { return tPool.inUse; }

#else

void* JSONNodePool::Allocate(size_t bytes) { return ::operator new(bytes); }
void JSONNodePool::Deallocate(void* block, size_t) noexcept { ::operator delete(block); }
size_t JSONNodePool::InUseBytes() { return 0; }

#endif

} // namespace Vorbex::Libs::JSON
