#include "engine/scene/detail/ComponentPool.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Engine::Detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kBlocksPerChunk = 64;

// Blocks of one size; chunks are never returned (the pool is as large as the most components ever alive).
struct Pool {
    std::size_t blockSize = 0;
    void* freeList = nullptr;
    std::vector<std::unique_ptr<std::byte[]>> chunks;

    void* Take() {
        if (!freeList) Grow();
        void* block = freeList;
        freeList = *static_cast<void**>(block);
        return block;
    }
    void Give(void* block) {
        *static_cast<void**>(block) = freeList;
        freeList = block;
    }
    void Grow() {
        chunks.push_back(std::make_unique<std::byte[]>(blockSize * kBlocksPerChunk));
        std::byte* chunk = chunks.back().get();
        for (std::size_t i = kBlocksPerChunk; i-- > 0;) Give(chunk + i * blockSize);
    }
};

struct Pools {
    std::mutex mutex; // components are made on the main thread, but a last owner may let go elsewhere
    std::array<Pool, kLargest / kGranule> bySize;
};

Pools& ThePools() {
    static Pools* pools = new Pools(); // never freed: components may outlive static destruction
    return *pools;
}

bool UsesPool(std::size_t size, std::size_t alignment) {
    return kPooled && size > 0 && size <= kLargest && alignment <= kGranule;
}

} // namespace

void* AllocateComponent(std::size_t size, std::size_t alignment) {
    if (!UsesPool(size, alignment)) return ::operator new(size, std::align_val_t(alignment));
    Pools& pools = ThePools();
    std::lock_guard lock(pools.mutex);
    Pool& pool = pools.bySize[(size - 1) / kGranule];
    if (pool.blockSize == 0) pool.blockSize = ((size - 1) / kGranule + 1) * kGranule;
    return pool.Take();
}

void FreeComponent(void* block, std::size_t size, std::size_t alignment) noexcept {
    if (!block) return;
    if (!UsesPool(size, alignment)) {
        ::operator delete(block, std::align_val_t(alignment));
        return;
    }
    Pools& pools = ThePools();
    std::lock_guard lock(pools.mutex);
    pools.bySize[(size - 1) / kGranule].Give(block);
}

} // namespace Engine::Detail
