#include "engine/promise/PromiseState.h"

namespace Engine::Detail {

namespace {

// Listeners of promises being destroyed on this thread. An abandoned pending chain owns its next promise through
// its listener, and that one the next: releasing them from one loop keeps a long chain from nesting destructors.
thread_local std::vector<Listener>* releasing = nullptr;

void ReleaseListeners(ListenerList&& list) {
    if (releasing) {
        for (std::size_t i = 0; i < list.Size(); ++i) releasing->push_back(list.Take(i));
        return;
    }
    std::vector<Listener> pending;
    for (std::size_t i = 0; i < list.Size(); ++i) pending.push_back(list.Take(i));
    releasing = &pending;
    while (!pending.empty()) {
        Listener last = std::move(pending.back());
        pending.pop_back();
    }
    releasing = nullptr;
}

} // namespace

PromiseStateBase::~PromiseStateBase() {
    if (!listeners_.Empty()) ReleaseListeners(std::move(listeners_));
}

bool PromiseStateBase::TryAddListener(Listener& listener) {
    std::lock_guard lock(mutex_);
    if (Status() != PromiseStatus::Pending) return false;
    listeners_.Add(std::move(listener));
    return true;
}

bool PromiseStateBase::TryReject(std::exception_ptr error, ListenerList& out) {
    // Whoever awaits a rejection rethrows it: it must carry an exception.
    if (!error) error = std::make_exception_ptr(PromiseError("Promise rejected without an error"));
    std::lock_guard lock(mutex_);
    if (Status() != PromiseStatus::Pending) return false;
    error_ = std::move(error);
    MarkSettled(PromiseStatus::Rejected, out);
    return true;
}

void Dispatch(std::shared_ptr<PromiseStateBase> state, ListenerList listeners) {
    struct Frame {
        std::shared_ptr<PromiseStateBase> state;
        ListenerList listeners;
        std::size_t next = 0;
    };
    Frame current{std::move(state), std::move(listeners), 0};
    std::vector<Frame> suspended;
    for (;;) {
        if (current.next == current.listeners.Size()) {
            if (suspended.empty()) return;
            current = std::move(suspended.back());
            suspended.pop_back();
            continue;
        }
        SettledPromise settled;
        {
            Listener listener = current.listeners.Take(current.next++);
            listener.run(listener, *current.state, settled);
        }
        if (!settled.state || settled.listeners.Empty()) continue;
        // A frame whose listeners are all done is dropped rather than kept: a straight chain stays one frame deep.
        if (current.next != current.listeners.Size()) suspended.push_back(std::move(current));
        current = Frame{std::move(settled.state), std::move(settled.listeners), 0};
    }
}

void Attach(const std::shared_ptr<PromiseStateBase>& state, Listener listener) {
    if (state->TryAddListener(listener)) return;
    ListenerList single;
    single.Add(std::move(listener));
    Dispatch(state, std::move(single));
}

void ThrowAlreadySettled() { throw PromiseError("Promise already settled"); }

} // namespace Engine::Detail
