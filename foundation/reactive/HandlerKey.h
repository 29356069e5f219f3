#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Vorbex::Services::DevTools::EventListener {

// The identity of a handler, for the duplicate check of a subscription: two C++ callables never compare equal,
// so the subscriber names what it subscribes — a member function of an object, or a free function.
class HandlerKey {
public:
    template <class O, class C, class M>
    static HandlerKey Of(const O* owner, M C::*member) {
        return HandlerKey(static_cast<const void*>(owner), member);
    }
    template <class R, class... Args>
    static HandlerKey Of(R (*function)(Args...)) {
        return HandlerKey(nullptr, function);
    }

    friend bool operator==(const HandlerKey& a, const HandlerKey& b) {
        return a.owner_ == b.owner_ && a.type_ == b.type_ && a.bytes_ == b.bytes_;
    }

private:
    template <class P>
    HandlerKey(const void* owner, P pointer) : owner_(owner), type_(typeid(P)) {
        static_assert(sizeof(P) <= sizeof(bytes_), "member pointer too large for a handler key");
        static_assert(std::is_trivially_copyable_v<P>);
        std::memcpy(bytes_.data(), &pointer, sizeof(P));
    }

    const void* owner_;
    std::type_index type_;
    // The member or function pointer's representation: the same member of the same class gives the same bytes.
    std::array<unsigned char, 2 * sizeof(void*)> bytes_{};
};

} // namespace Vorbex::Services::DevTools::EventListener
