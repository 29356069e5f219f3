#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace Engine::Detail {

// Memory for components, taken from pools of equal-sized blocks, so that the components of one type lie side by
// side and the frame loop walks them as it would an array. Sanitized builds use the plain heap, where freed
// memory is poisoned.
void* AllocateComponent(std::size_t size, std::size_t alignment);
void FreeComponent(void* block, std::size_t size, std::size_t alignment) noexcept;

template <class T>
struct ComponentAllocator {
    using value_type = T;
    ComponentAllocator() = default;
    template <class U>
    ComponentAllocator(const ComponentAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) {
        return static_cast<T*>(AllocateComponent(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept { FreeComponent(block, count * sizeof(T), alignof(T)); }
    template <class U>
    bool operator==(const ComponentAllocator<U>&) const noexcept {
        return true;
    }
};

} // namespace Engine::Detail
