#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "foundation/events/IListenerRef.h"

#include <concepts>
#include <cstddef>
#include <memory>

namespace Vorbex::Services::DevTools::Event {

template <class T>
concept ListenerComponent = std::derived_from<T, Engine::Component> && std::derived_from<T, IListenerRef>;

// How a handler holds its listener: a plain reference is shared with its owner; a component is observed through
// Engine::Ref, so a destroyed component counts as disposed even though its memory is gone. No listener at all
// counts as live.
class ListenerHandle {
public:
    ListenerHandle() = default;
    ListenerHandle(std::nullptr_t) {}
    template <class L>
        requires(std::derived_from<L, IListenerRef> && !std::derived_from<L, Engine::Component>)
    ListenerHandle(std::shared_ptr<L> listener) : shared_(std::move(listener)) {}
    template <ListenerComponent C>
    ListenerHandle(C* component) {
        if (!component) return;
        component_ = Engine::Ref<Engine::Component>(static_cast<Engine::Component*>(component));
        componentListener_ = component;
    }
    template <ListenerComponent C>
    ListenerHandle(const Engine::Ref<C>& component) : ListenerHandle(component.Get()) {}

    // The listener; null when there is none or its component has been destroyed.
    IListenerRef* Get() const;
    bool IsDisposed() const;

private:
    std::shared_ptr<IListenerRef> shared_;
    Engine::Ref<Engine::Component> component_;
    IListenerRef* componentListener_ = nullptr; // valid while component_ is
};

} // namespace Vorbex::Services::DevTools::Event
