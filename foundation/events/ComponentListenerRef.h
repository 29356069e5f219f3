#pragma once

#include "engine/scene/Behaviour.h"
#include "foundation/events/IListenerRef.h"
#include "foundation/events/ListenerRef.h"

#include <functional>

namespace Vorbex::Services::DevTools::Event {

// A listener lifetime that is a scene component: it is disposed when its object is destroyed. Components that
// listen derive from it and pass themselves as the listener. A derived OnDestroy must call this one for
// OnDisposeMethod to run; the bus drops the handlers of a destroyed component either way.
class ComponentListenerRef : public Engine::Behaviour, public IListenerRef {
public:
    ComponentListenerRef() = default;
    // A copy (Instantiate) is a new, live listener without the original's dispose action.
    ComponentListenerRef(const ComponentListenerRef& other) : Engine::Behaviour(other), IListenerRef() {}

    bool IsDisposed() const override { return _listenerRef.IsDisposed(); }
    void Dispose() override;
    void Dispose(bool disposing) override;
    void OnDispose() override;

    void OnDestroy() override { Dispose(); }

    std::function<void()> OnDisposeMethod;

private:
    ListenerRef _listenerRef;
};

} // namespace Vorbex::Services::DevTools::Event
