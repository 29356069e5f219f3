/*
 * Resolves a handle to its listener and its disposed state, trying the shared reference before the
 * observed component.
 */
#include "foundation/events/ListenerHandle.h"

namespace Vorbex::Services::DevTools::Event {

IListenerRef* ListenerHandle::Get() const {
    if (shared_) return shared_.get();
    if (componentListener_ && component_ != nullptr) return componentListener_;
    return nullptr;
}

bool ListenerHandle::IsDisposed() const {
    if (shared_) return shared_->IsDisposed();
    if (!componentListener_) return false;
    // The null test must come first, because componentListener_ dangles once the component is
    // destroyed.
    return component_ == nullptr || componentListener_->IsDisposed();
}

} // namespace Vorbex::Services::DevTools::Event
