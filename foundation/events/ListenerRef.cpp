/*
 * Guards the disposal hook with one flag, so repeated Dispose() calls run it once.
 */
#include "foundation/events/ListenerRef.h"

namespace Vorbex::Services::DevTools::Event {

ListenerRef::~ListenerRef() {
    if (!disposed) ListenerRef::Dispose();
}

void ListenerRef::Dispose() {
    if (disposed) return;
    OnDispose();
    // Set after the hook, so IsDisposed() is still false while OnDispose runs.
    disposed = true;
}

void ListenerRef::Dispose(bool disposing) {
    if (disposing) {
        Dispose();
    } else {
        disposed = false;
    }
}

} // namespace Vorbex::Services::DevTools::Event
