#pragma once

namespace Vorbex::Services::DevTools::Event {

// The lifetime of a listener on the event bus: its handlers stop receiving once it reports itself disposed.
class IListenerRef {
public:
    virtual ~IListenerRef() = default;

    virtual bool IsDisposed() const = 0;
    virtual void Dispose() = 0;
    // true disposes; false makes the reference live again.
    virtual void Dispose(bool disposing) = 0;
    // Runs once, on the first disposal.
    virtual void OnDispose() = 0;
};

} // namespace Vorbex::Services::DevTools::Event
