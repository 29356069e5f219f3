#include "foundation/json/JSONNodePool.h"

#include <atomic>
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

// Blocks a thread let go beyond what it keeps (also all of an ended thread's), for any thread
// to take, and every slab (never released, so still reachable). Each list keeps its tail and
// length, so lists move between threads in one step.
struct FreeList {
    FreeBlock* head;
    FreeBlock* tail;
    size_t count;
};

struct Shared {
    std::mutex mutex;
    FreeList spare[kClassCount] = {};
    // Whether spare[c] holds blocks, read without the lock: a thread out of blocks of one size
    // takes spares before it cuts new ones from its slab.
    std::atomic<bool> stocked[kClassCount] = {};
    std::vector<void*> slabs;

    void Restock(size_t c) { stocked[c].store(spare[c].head != nullptr, std::memory_order_relaxed); }
};

Shared& Global() {
    static Shared* shared = new Shared;  // outlives every thread and static destructor
    return *shared;
}

// A thread keeps up to this many bytes of free blocks of one size; past that it hands the list
// to the shared spares. A thread that frees what others made (a worker releasing trees the
// main thread built, or the reverse) would otherwise pile up blocks that only it can reuse.
constexpr size_t kKeepBytes = kSlabBytes;

// Trivially destructible, so it stays usable while statics are torn down after thread exit.
struct ThreadPool {
    FreeList free[kClassCount];
    // The length at which a list goes to the spares: past a list just taken from them, so a
    // thread that took many does not hand them straight back on its next release.
    size_t handBackAt[kClassCount];
    char* bump;
    char* bumpEnd;
    size_t inUse;
    bool retired;
};
thread_local ThreadPool tPool;

void Push(FreeList& list, FreeBlock* block, size_t size) {
    Link(block, list.head, size);
    if (list.head == nullptr) list.tail = block;
    list.head = block;
    ++list.count;
}

// Moves all of from onto the front of to (the caller holds the shared lock).
void Splice(FreeList& from, FreeList& to) {
    if (from.head == nullptr) return;
    Link(from.tail, to.head, sizeof(FreeBlock));
    if (to.head == nullptr) to.tail = from.tail;
    to.head = from.head;
    to.count += from.count;
    from = FreeList{};
}

// At thread exit the free lists go to the shared spares; later releases on this thread
// (static trees torn down after it) take the locked path.
void Retire() {
    Shared& shared = Global();
    std::lock_guard<std::mutex> lock(shared.mutex);
    for (size_t c = 0; c < kClassCount; ++c) {
        Splice(tPool.free[c], shared.spare[c]);
        shared.Restock(c);
    }
    tPool.retired = true;
}
struct Retirer {
    ~Retirer() { Retire(); }
};
thread_local Retirer tRetirer;

__attribute__((noinline)) void* AllocateSlow(size_t c) {
    const size_t size = (c + 1) * kGranule;
    Shared& shared = Global();
    std::lock_guard<std::mutex> lock(shared.mutex);
    FreeList& spare = shared.spare[c];
    if (FreeBlock* block = spare.head) {
        if (tPool.retired) {
            spare.head = NextOf(block);
            --spare.count;
        } else {
            // Take the whole list.
            FreeList& mine = tPool.free[c];
            Splice(spare, mine);
            mine.head = NextOf(block);
            --mine.count;
            tPool.handBackAt[c] = mine.count + kKeepBytes / size;
            (void)&tRetirer;
        }
        shared.Restock(c);
        JEWEL_UNPOISON(block, size);
        return block;
    }
    if (tPool.bump != nullptr && static_cast<size_t>(tPool.bumpEnd - tPool.bump) >= size) {
        void* block = tPool.bump;  // the spares went to another thread meanwhile
        tPool.bump += size;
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

__attribute__((noinline)) void HandBack(size_t c) {
    Shared& shared = Global();
    std::lock_guard<std::mutex> lock(shared.mutex);
    Splice(tPool.free[c], shared.spare[c]);
    shared.Restock(c);
    tPool.handBackAt[c] = 0;
}

// A release on a thread whose lists went to the spares.
__attribute__((noinline)) void ReleaseRetired(FreeBlock* freed, size_t c, size_t size) {
    Shared& shared = Global();
    std::lock_guard<std::mutex> lock(shared.mutex);
    Push(shared.spare[c], freed, size);
    shared.Restock(c);
}

} // namespace

void* JSONNodePool::Allocate(size_t bytes) {
    if (bytes == 0 || bytes > kMaxBlock) return ::operator new(bytes);
    const size_t c = (bytes - 1) / kGranule;
    const size_t size = (c + 1) * kGranule;
    tPool.inUse += size;
    FreeList& list = tPool.free[c];
    if (FreeBlock* block = list.head) {
        FreeBlock* next = NextOf(block);
        list.head = next;
        --list.count;
        // Freed blocks are scattered; warm the next one before the next node asks for it.
        __builtin_prefetch(next, 1);
        JEWEL_UNPOISON(block, size);
        return block;
    }
    if (Global().stocked[c].load(std::memory_order_relaxed)) return AllocateSlow(c);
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
    if (tPool.retired) return ReleaseRetired(freed, c, size);
    FreeList& list = tPool.free[c];
    if (list.head == nullptr) (void)&tRetirer;  // a thread that only releases hands its lists back at exit too
    Push(list, freed, size);
    // Past kKeepBytes of blocks (count * size, which spares a division on every release).
    const size_t limit = tPool.handBackAt[c];
    if (limit != 0 ? list.count > limit : list.count * size > kKeepBytes) HandBack(c);
}

size_t JSONNodePool::InUseBytes() { return tPool.inUse; }

size_t JSONNodePool::ReservedBytes() {
    Shared& shared = Global();
    std::lock_guard<std::mutex> lock(shared.mutex);
    return shared.slabs.size() * kSlabBytes;
}

#else

void* JSONNodePool::Allocate(size_t bytes) { return ::operator new(bytes); }
void JSONNodePool::Deallocate(void* block, size_t) noexcept { ::operator delete(block); }
size_t JSONNodePool::InUseBytes() { return 0; }
size_t JSONNodePool::ReservedBytes() { return 0; }

#endif

} // namespace Vorbex::Libs::JSON
