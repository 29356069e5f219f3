/*
 * Passes disposal on to the held ListenerRef and runs the optional callback.
 */
#include "foundation/events/ComponentListenerRef.h"

namespace Vorbex::Services::DevTools::Event {

void ComponentListenerRef::Dispose() {
    if (_listenerRef.IsDisposed()) return;
    _listenerRef.Dispose();
    OnDispose();
}

void ComponentListenerRef::Dispose(bool disposing) {
    if (disposing) {
        Dispose();
    } else {
        // This branch does not call OnDispose, so OnDisposeMethod is left out.
        _listenerRef.Dispose(false);
    }
}

void ComponentListenerRef::OnDispose() {
    if (OnDisposeMethod) OnDisposeMethod();
}

} // namespace Vorbex::Services::DevTools::Event
