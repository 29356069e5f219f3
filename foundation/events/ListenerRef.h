#pragma once

#include "foundation/events/IListenerRef.h"

namespace Vorbex::Services::DevTools::Event {

// A plain listener lifetime, held with std::shared_ptr (the bus holds it too while a handler of it is registered).
// Derive and override OnDispose for a hook on the first disposal.
class ListenerRef : public IListenerRef {
public:
    ListenerRef() = default;
    ListenerRef(const ListenerRef&) = delete;
    ListenerRef& operator=(const ListenerRef&) = delete;
    // An undisposed reference disposes itself. Derived parts are gone by then, so only this class's hook runs
    // here: a derived type whose hook must run at the end of its life calls Dispose() in its own destructor.
    ~ListenerRef() override;

    bool IsDisposed() const override { return disposed; }
    void Dispose() override;
    void Dispose(bool disposing) override;
    void OnDispose() override {}

private:
    bool disposed = false;
};

} // namespace Vorbex::Services::DevTools::Event
