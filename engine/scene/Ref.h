#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace Engine {

class Object;
class RefMap;

// Thrown when an object that has been destroyed is used through a Ref.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Detail {

// Shared by an object and every Ref to it; outlives the object.
struct ObjectLife {
    Object* object = nullptr;
    bool alive = true;
};

const std::shared_ptr<ObjectLife>& LifeOf(const Object* object);
Object* CloneOf(const RefMap& map, const Object* source);
[[noreturn]] void ThrowMissingReference();

// While a component is being copied for Instantiate, every Ref built or assigned on this thread is noted, so that
// Refs into the copied tree can be pointed at the copies once the whole tree exists. Refs destroyed meanwhile
// (temporaries of a copy constructor) are forgotten again.
class CloneTracker {
public:
    using RemapFn = void (*)(void* ref, const RefMap& map);
    void Track(void* ref, RemapFn remap) { refs_[ref] = remap; }
    void Untrack(void* ref) { refs_.erase(ref); }
    void RemapAll(const RefMap& map) const {
        for (const auto& [ref, remap] : refs_) remap(ref, map);
    }

private:
    std::unordered_map<void*, RemapFn> refs_;
};

inline thread_local CloneTracker* activeCloneTracker = nullptr;

} // namespace Detail

// A weak handle to an engine object (a game object or a component). It compares equal to nullptr once the object
// has been destroyed: after the end of the frame in which Destroy was called, or at once for DestroyImmediate.
// Using a destroyed object through -> or * throws MissingReferenceError; Get() gives nullptr.
// Two Refs are equal when they name the same object, destroyed or not, so a Ref's hash never changes.
// Main-thread use.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* object) : ptr_(object) {
        if (object) life_ = Detail::LifeOf(object);
        Track();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const std::shared_ptr<U>& object) : Ref(static_cast<T*>(object.get())) {}
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {
        Track();
    }

    Ref(const Ref& other) : ptr_(other.ptr_), life_(other.life_) { Track(); }
    Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)), life_(std::move(other.life_)) { Track(); }
    Ref& operator=(const Ref& other) {
        ptr_ = other.ptr_;
        life_ = other.life_;
        Track();
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        ptr_ = std::exchange(other.ptr_, nullptr);
        life_ = std::move(other.life_);
        Track();
        return *this;
    }
    ~Ref() {
        if (auto* tracker = Detail::activeCloneTracker) tracker->Untrack(this);
    }

    // The object, or nullptr when there is none or it has been destroyed.
    T* Get() const noexcept { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const {
        T* object = Get();
        if (!object) Detail::ThrowMissingReference();
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }

    // The same object as another type (dynamic_cast); null when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    bool operator==(std::nullptr_t) const noexcept { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& other) const noexcept {
        return life_ == other.life_;
    }
    // Compares what the Ref gives now: a destroyed object's Ref equals a null pointer.
    template <class U>
    bool operator==(U* object) const noexcept {
        return Get() == object;
    }
    template <class U>
    bool operator<(const Ref<U>& other) const noexcept {
        return std::less<const void*>{}(life_.get(), other.life_.get());
    }

    std::size_t Hash() const noexcept { return std::hash<const void*>{}(life_.get()); }

private:
    template <class>
    friend class Ref;
    friend class RefMap;

    void Track() {
        if (auto* tracker = Detail::activeCloneTracker) {
            if (life_) {
                tracker->Track(this, &Ref::Remap);
            } else {
                tracker->Untrack(this);
            }
        }
    }

    // Points the Ref at the clone of its object when the map has one. The clone has the same dynamic type as the
    // source, so T sits at the same offset inside it (T need not be complete here).
    static void Remap(void* self, const RefMap& map) {
        auto& ref = *static_cast<Ref*>(self);
        if (!ref.life_) return;
        Object* source = ref.life_->object;
        Object* clone = Detail::CloneOf(map, source);
        if (!clone) return;
        const std::ptrdiff_t offset =
            reinterpret_cast<const char*>(ref.ptr_) - reinterpret_cast<const char*>(source);
        ref.ptr_ = reinterpret_cast<T*>(reinterpret_cast<char*>(clone) + offset);
        ref.life_ = Detail::LifeOf(clone);
    }

    T* ptr_ = nullptr;
    std::shared_ptr<Detail::ObjectLife> life_;
};

} // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const noexcept { return ref.Hash(); }
};
