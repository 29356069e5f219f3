#pragma once

// Shared state behind Engine::Promise. Not for direct use.

#include "engine/promise/PromiseError.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Engine::Detail {

enum class PromiseStatus : std::uint8_t { Pending, Resolved, Rejected };

class PromiseStateBase;
class ListenerList;
struct Listener;

// Handed back by a listener that settled a promise: that promise and the listeners it had. The dispatch loop runs
// them next, so a long chain of promises settling one another does not nest calls.
struct SettledPromise;

// A listener is a function and the object it works on (usually the next promise of a chain, which owns the
// continuation). `arg` carries a small extra value, such as an index for All.
using ListenerFn = void (*)(Listener& self, PromiseStateBase& source, SettledPromise& next);

struct Listener {
    ListenerFn run = nullptr;
    std::shared_ptr<void> owner;
    std::uintptr_t arg = 0;
};

// Most promises get one listener: keep it inline.
class ListenerList {
public:
    std::size_t Size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    void Add(Listener&& listener) {
        if (count_ == 0) {
            first_ = std::move(listener);
        } else {
            rest_.push_back(std::move(listener));
        }
        ++count_;
    }
    Listener Take(std::size_t index) { return index == 0 ? std::move(first_) : std::move(rest_[index - 1]); }

private:
    Listener first_;
    std::vector<Listener> rest_;
    std::size_t count_ = 0;
};

struct SettledPromise {
    std::shared_ptr<PromiseStateBase> state;
    ListenerList listeners;
};

struct ResolvedTag {};
struct RejectedTag {};

class PromiseStateBase {
public:
    PromiseStateBase() = default;
    explicit PromiseStateBase(PromiseStatus status) : status_(status) {}
    PromiseStateBase(const PromiseStateBase&) = delete;
    PromiseStateBase& operator=(const PromiseStateBase&) = delete;
    ~PromiseStateBase();

    PromiseStatus Status() const { return status_.load(std::memory_order_acquire); }
    // Only meaningful once Status() says Rejected; never changes after that.
    const std::exception_ptr& Error() const { return error_; }

    // Adds the listener unless the promise has settled; then it returns false and leaves the listener as it was.
    bool TryAddListener(Listener& listener);
    // Settles as rejected and hands out the listeners; false when already settled.
    bool TryReject(std::exception_ptr error, ListenerList& out);

protected:
    // Call with mutex_ held and the outcome already stored.
    void MarkSettled(PromiseStatus status, ListenerList& out) {
        status_.store(status, std::memory_order_release);
        out = std::move(listeners_);
        listeners_ = ListenerList();
    }

    std::mutex mutex_;

private:
    std::atomic<PromiseStatus> status_{PromiseStatus::Pending};
    std::exception_ptr error_;
    ListenerList listeners_;
};

// Runs the listeners of a promise that just settled, then those of every promise they settle in turn, in the
// order plain nested calls would run them, but from one loop.
void Dispatch(std::shared_ptr<PromiseStateBase> state, ListenerList listeners);

// Adds the listener, or runs it at once when the promise has already settled.
void Attach(const std::shared_ptr<PromiseStateBase>& state, Listener listener);

// What a user may call on a handle: settle once, or fail.
void ThrowAlreadySettled();

inline void DispatchIfAny(const std::shared_ptr<PromiseStateBase>& state, ListenerList& listeners) {
    if (!listeners.Empty()) Dispatch(state, std::move(listeners));
}

template <class T>
class PromiseState : public PromiseStateBase {
public:
    PromiseState() = default;
    template <class... Args>
    explicit PromiseState(ResolvedTag, Args&&... args)
        : PromiseStateBase(PromiseStatus::Resolved), value_(std::in_place, std::forward<Args>(args)...) {}

    const T& Value() const { return *value_; }

    template <class V>
    bool TryResolve(V&& value, ListenerList& out) {
        std::lock_guard lock(mutex_);
        if (Status() != PromiseStatus::Pending) return false;
        value_.emplace(std::forward<V>(value));
        MarkSettled(PromiseStatus::Resolved, out);
        return true;
    }

    bool TryCopyFrom(const PromiseState& source, ListenerList& out) {
        if (source.Status() == PromiseStatus::Resolved) return TryResolve(source.Value(), out);
        return TryReject(source.Error(), out);
    }

private:
    std::optional<T> value_;
};

template <>
class PromiseState<void> : public PromiseStateBase {
public:
    PromiseState() = default;
    explicit PromiseState(ResolvedTag) : PromiseStateBase(PromiseStatus::Resolved) {}

    bool TryResolve(ListenerList& out) {
        std::lock_guard lock(mutex_);
        if (Status() != PromiseStatus::Pending) return false;
        MarkSettled(PromiseStatus::Resolved, out);
        return true;
    }

    bool TryCopyFrom(const PromiseState& source, ListenerList& out) {
        if (source.Status() == PromiseStatus::Resolved) return TryResolve(out);
        return TryReject(source.Error(), out);
    }
};

// Fills `next` after a successful internal settle so the dispatch loop goes on with that promise.
template <class State>
void Continue(std::shared_ptr<State> state, ListenerList& listeners, SettledPromise& next) {
    next.state = std::move(state);
    next.listeners = std::move(listeners);
}

} // namespace Engine::Detail
