#pragma once

#include "engine/promise/PromiseError.h"
#include "engine/promise/PromiseState.h"
#include "engine/promise/UnhandledRejection.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// Promises of a value (Promise<T>) or of completion (Promise<void>).
//
// A Promise is a cheap, copyable handle to shared state. It settles once: resolved with a value or rejected with
// a std::exception_ptr; settling it again throws PromiseError. Callbacks run synchronously on the thread that
// settles, in the order they were attached, or at once on the calling thread when attached to a settled promise.
// Any thread may settle a promise or attach to it; callbacks never run under the promise's lock. Across threads,
// a callback attached while another thread is settling may run before earlier ones have finished.
//
// Then / Catch / Finally return a new promise. A callback may return nothing, a value, or a promise, which the
// returned promise then follows. A callback that throws rejects the returned promise. Callbacks are destroyed once
// they have run, so what they capture does not outlive their use.
//
//   Promise<T>::Then(f(const T&))            -> Promise<U>: U from f's result (void, a value, or Promise<U>)
//   Promise<T>::Then(f, g(exception_ptr))    -> both must give the same Promise<U>
//   Promise<T>::Catch(g(exception_ptr))      -> g returns T or Promise<T>: Promise<T>, where g's promise takes the
//                                               place of the rejected one; g returns nothing: Promise<void>
//   Promise<T>::Finally(f())                 -> Promise<T>: runs f, then settles as the source did (or rejects with
//                                               what f threw)
//   Done(), Done(f), Done(f, g)              -> ends a chain: a rejection nobody handled goes to UnhandledRejection
//
// Stack use: a chain of continuations settling one another runs from one loop, so chain length costs no stack
// (long pending chains are also released without nesting). What still nests is user code: a callback that itself
// settles another promise, or a callback that recursively builds a chain on already-settled promises, uses stack
// in proportion to that nesting, as ordinary recursion would.
//
// A moved-from handle is empty and may only be assigned to or destroyed.

namespace Engine {

template <class T>
class Promise;

namespace Detail {

template <class R>
struct IsPromiseImpl : std::false_type {};
template <class U>
struct IsPromiseImpl<Promise<U>> : std::true_type {};
template <class R>
inline constexpr bool IsPromise = IsPromiseImpl<std::remove_cvref_t<R>>::value;

// The promise a continuation's result becomes.
template <class R>
struct ChainOutputImpl {
    using Type = Promise<R>;
};
template <class U>
struct ChainOutputImpl<Promise<U>> {
    using Type = Promise<U>;
};
template <class R>
using ChainOutput = typename ChainOutputImpl<std::remove_cvref_t<R>>::Type;

template <class F, class T>
struct ResolvedCallResult {
    using Type = std::invoke_result_t<std::decay_t<F>&, const T&>;
};
template <class F>
struct ResolvedCallResult<F, void> {
    using Type = std::invoke_result_t<std::decay_t<F>&>;
};

template <class G>
using RejectedCallResult = std::invoke_result_t<std::decay_t<G>&, const std::exception_ptr&>;

struct Access {
    template <class U>
    static const std::shared_ptr<PromiseState<U>>& StateOf(const Promise<U>& promise) {
        return promise.state_;
    }
    template <class U>
    static Promise<U> Make(std::shared_ptr<PromiseState<U>> state) {
        return Promise<U>(std::move(state));
    }
};

template <class U>
void AdoptRun(Listener& self, PromiseStateBase& source, SettledPromise& next) {
    auto state = std::static_pointer_cast<PromiseState<U>>(std::move(self.owner));
    ListenerList out;
    if (state->TryCopyFrom(static_cast<PromiseState<U>&>(source), out)) Continue(std::move(state), out, next);
}

// Makes `self` settle as `inner` does.
template <class U>
void Adopt(std::shared_ptr<PromiseState<U>> self, const std::shared_ptr<PromiseState<U>>& inner,
           SettledPromise& next) {
    ListenerList out;
    if (!inner || inner == self) {
        const char* why = inner ? "A promise cannot follow itself" : "A continuation returned an empty promise";
        if (self->TryReject(std::make_exception_ptr(PromiseError(why)), out)) Continue(std::move(self), out, next);
        return;
    }
    Listener listener{&AdoptRun<U>, self, 0};
    if (inner->TryAddListener(listener)) return;
    if (self->TryCopyFrom(*inner, out)) Continue(std::move(self), out, next);
}

// Runs a continuation and settles `self` with what it gives.
template <class U, class F, class... Args>
void InvokeInto(std::shared_ptr<PromiseState<U>> self, SettledPromise& next, F& callback, const Args&... args) {
    using R = std::remove_cvref_t<std::invoke_result_t<F&, const Args&...>>;
    ListenerList out;
    bool settled = false;
    try {
        if constexpr (std::is_void_v<R>) {
            static_assert(std::is_void_v<U>);
            std::invoke(callback, args...);
            settled = self->TryResolve(out);
        } else if constexpr (IsPromise<R>) {
            R inner = std::invoke(callback, args...);
            Adopt<U>(std::move(self), Access::StateOf(inner), next);
            return;
        } else {
            settled = self->TryResolve(std::invoke(callback, args...), out);
        }
    } catch (...) {
        settled = self->TryReject(std::current_exception(), out);
    }
    if (settled) Continue(std::move(self), out, next);
}

struct PassThrough {};

// The promise returned by Then / Catch: it owns the callbacks until the source settles.
template <class T, class U, class OnResolved, class OnRejected>
class ChainState final : public PromiseState<U> {
public:
    template <class F, class G>
    ChainState(F&& onResolved, G&& onRejected)
        : handlers_(std::in_place, std::forward<F>(onResolved), std::forward<G>(onRejected)) {}

    static void Run(Listener& self, PromiseStateBase& source, SettledPromise& next) {
        auto state = std::static_pointer_cast<ChainState>(std::move(self.owner));
        auto& from = static_cast<PromiseState<T>&>(source);
        Handlers handlers = std::move(*state->handlers_);
        state->handlers_.reset();
        std::shared_ptr<PromiseState<U>> out = std::move(state);
        if (from.Status() == PromiseStatus::Resolved) {
            if constexpr (std::is_same_v<OnResolved, PassThrough>) {
                ListenerList listeners;
                bool settled;
                if constexpr (std::is_void_v<U>) {
                    settled = out->TryResolve(listeners);
                } else {
                    static_assert(std::is_same_v<T, U>);
                    settled = out->TryCopyFrom(from, listeners);
                }
                if (settled) Continue(std::move(out), listeners, next);
            } else if constexpr (std::is_void_v<T>) {
                InvokeInto<U>(std::move(out), next, handlers.onResolved);
            } else {
                InvokeInto<U>(std::move(out), next, handlers.onResolved, from.Value());
            }
        } else {
            if constexpr (std::is_same_v<OnRejected, PassThrough>) {
                ListenerList listeners;
                if (out->TryReject(from.Error(), listeners)) Continue(std::move(out), listeners, next);
            } else {
                InvokeInto<U>(std::move(out), next, handlers.onRejected, from.Error());
            }
        }
    }

private:
    struct Handlers {
        // Spelled out: clang 14 has no parenthesised aggregate initialisation.
        template <class F, class G>
        Handlers(F&& resolved, G&& rejected)
            : onResolved(std::forward<F>(resolved)), onRejected(std::forward<G>(rejected)) {}
        [[no_unique_address]] OnResolved onResolved;
        [[no_unique_address]] OnRejected onRejected;
    };
    std::optional<Handlers> handlers_;
};

template <class T, class F>
class FinallyState final : public PromiseState<T> {
public:
    template <class Fn>
    explicit FinallyState(Fn&& callback) : callback_(std::in_place, std::forward<Fn>(callback)) {}

    static void Run(Listener& self, PromiseStateBase& source, SettledPromise& next) {
        auto state = std::static_pointer_cast<FinallyState>(std::move(self.owner));
        F callback = std::move(*state->callback_);
        state->callback_.reset();
        std::shared_ptr<PromiseState<T>> out = std::move(state);
        ListenerList listeners;
        bool settled;
        try {
            callback();
            settled = out->TryCopyFrom(static_cast<PromiseState<T>&>(source), listeners);
        } catch (...) {
            settled = out->TryReject(std::current_exception(), listeners);
        }
        if (settled) Continue(std::move(out), listeners, next);
    }

private:
    std::optional<F> callback_;
};

inline void ReportIfRejected(Listener&, PromiseStateBase& source, SettledPromise&) {
    if (source.Status() == PromiseStatus::Rejected) UnhandledRejection::Report(source.Error());
}

template <class T>
class AllState final : public PromiseState<std::vector<T>> {
public:
    explicit AllState(std::size_t count) : results_(count), remaining_(count) {}

    static void Run(Listener& self, PromiseStateBase& source, SettledPromise& next) {
        auto state = std::static_pointer_cast<AllState>(std::move(self.owner));
        auto& from = static_cast<PromiseState<T>&>(source);
        ListenerList listeners;
        if (from.Status() == PromiseStatus::Rejected) {
            if (state->TryReject(from.Error(), listeners)) Continue(std::move(state), listeners, next);
            return;
        }
        if (state->Status() == PromiseStatus::Pending) state->results_[self.arg].emplace(from.Value());
        if (state->remaining_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
        if (state->Status() != PromiseStatus::Pending) return;
        std::vector<T> values;
        values.reserve(state->results_.size());
        for (auto& result : state->results_) values.push_back(std::move(*result));
        state->results_.clear();
        if (state->TryResolve(std::move(values), listeners)) Continue(std::move(state), listeners, next);
    }

private:
    std::vector<std::optional<T>> results_;
    std::atomic<std::size_t> remaining_;
};

class AllVoidState final : public PromiseState<void> {
public:
    explicit AllVoidState(std::size_t count) : remaining_(count) {}

    static void Run(Listener& self, PromiseStateBase& source, SettledPromise& next) {
        auto state = std::static_pointer_cast<AllVoidState>(std::move(self.owner));
        ListenerList listeners;
        bool settled;
        if (source.Status() == PromiseStatus::Rejected) {
            settled = state->TryReject(source.Error(), listeners);
        } else if (state->remaining_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            settled = state->TryResolve(listeners);
        } else {
            return;
        }
        if (settled) Continue(std::move(state), listeners, next);
    }

private:
    std::atomic<std::size_t> remaining_;
};

// What Promise<T> and Promise<void> share.
template <class T>
class PromiseBase {
public:
    void Reject(std::exception_ptr error) const {
        ListenerList listeners;
        if (!state_->TryReject(std::move(error), listeners)) ThrowAlreadySettled();
        DispatchIfAny(state_, listeners);
    }
    template <class E>
        requires(!std::is_same_v<std::remove_cvref_t<E>, std::exception_ptr>)
    void Reject(E&& error) const {
        Reject(std::make_exception_ptr(std::forward<E>(error)));
    }

    static Promise<T> Rejected(std::exception_ptr error) {
        Promise<T> promise;
        promise.Reject(std::move(error));
        return promise;
    }
    template <class E>
        requires(!std::is_same_v<std::remove_cvref_t<E>, std::exception_ptr>)
    static Promise<T> Rejected(E&& error) {
        return Rejected(std::make_exception_ptr(std::forward<E>(error)));
    }

    template <class F>
    auto Then(F&& onResolved) const {
        using Out = ChainOutput<typename ResolvedCallResult<F, T>::Type>;
        return Chain<typename Out::ValueType>(std::forward<F>(onResolved), PassThrough{});
    }

    template <class F, class G>
    auto Then(F&& onResolved, G&& onRejected) const {
        using Out = ChainOutput<typename ResolvedCallResult<F, T>::Type>;
        static_assert(std::is_same_v<Out, ChainOutput<RejectedCallResult<G>>>,
                      "both handlers of Then must lead to the same kind of promise");
        return Chain<typename Out::ValueType>(std::forward<F>(onResolved), std::forward<G>(onRejected));
    }

    template <class G>
    auto Catch(G&& onRejected) const {
        using Out = ChainOutput<RejectedCallResult<G>>;
        using U = typename Out::ValueType;
        static_assert(std::is_void_v<U> || std::is_same_v<U, T>,
                      "a Catch handler returns nothing, a value of the promise's type or such a promise");
        return Chain<U>(PassThrough{}, std::forward<G>(onRejected));
    }

    template <class F>
    Promise<T> Finally(F&& onSettled) const {
        static_assert(std::is_void_v<std::invoke_result_t<std::decay_t<F>&>>, "a Finally callback returns nothing");
        using State = FinallyState<T, std::decay_t<F>>;
        auto state = std::make_shared<State>(std::forward<F>(onSettled));
        Attach(state_, Listener{&State::Run, state, 0});
        return Access::Make<T>(std::move(state));
    }

    void Done() const { Attach(state_, Listener{&ReportIfRejected, nullptr, 0}); }
    template <class F>
    void Done(F&& onResolved) const {
        Then(std::forward<F>(onResolved)).Done();
    }
    template <class F, class G>
    void Done(F&& onResolved, G&& onRejected) const {
        Then(std::forward<F>(onResolved), std::forward<G>(onRejected)).Done();
    }

    bool IsPending() const { return state_->Status() == PromiseStatus::Pending; }
    bool IsResolved() const { return state_->Status() == PromiseStatus::Resolved; }
    bool IsRejected() const { return state_->Status() == PromiseStatus::Rejected; }
    // The rejection's error; null unless rejected.
    std::exception_ptr Error() const { return IsRejected() ? state_->Error() : std::exception_ptr(); }

    // Two handles of the same promise.
    friend bool operator==(const PromiseBase& a, const PromiseBase& b) { return a.state_ == b.state_; }

protected:
    PromiseBase() : state_(std::make_shared<PromiseState<T>>()) {}
    explicit PromiseBase(std::shared_ptr<PromiseState<T>> state) : state_(std::move(state)) {}

    template <class U, class F, class G>
    Promise<U> Chain(F&& onResolved, G&& onRejected) const {
        using State = ChainState<T, U, std::decay_t<F>, std::decay_t<G>>;
        auto state = std::make_shared<State>(std::forward<F>(onResolved), std::forward<G>(onRejected));
        Attach(state_, Listener{&State::Run, state, 0});
        return Access::Make<U>(std::move(state));
    }

    std::shared_ptr<PromiseState<T>> state_;

    friend struct Access;
};

} // namespace Detail

template <class T>
class Promise : public Detail::PromiseBase<T> {
public:
    using ValueType = T;

    // A new pending promise.
    Promise() = default;

    static Promise Resolved(T value) {
        return Promise(std::make_shared<Detail::PromiseState<T>>(Detail::ResolvedTag{}, std::move(value)));
    }

    // Resolves with the values in the order of `promises` once all have resolved; rejects with the first
    // rejection. An empty list resolves at once.
    static Promise<std::vector<T>> All(std::vector<Promise> promises) {
        if (promises.empty()) return Promise<std::vector<T>>::Resolved({});
        using State = Detail::AllState<T>;
        auto state = std::make_shared<State>(promises.size());
        Promise<std::vector<T>> result = Detail::Access::Make<std::vector<T>>(state);
        for (std::size_t i = 0; i < promises.size(); ++i) {
            Detail::Attach(promises[i].state_, Detail::Listener{&State::Run, state, i});
        }
        return result;
    }

    void Resolve(T value) const {
        Detail::ListenerList listeners;
        if (!this->state_->TryResolve(std::move(value), listeners)) Detail::ThrowAlreadySettled();
        Detail::DispatchIfAny(this->state_, listeners);
    }

    // Only on a resolved promise; otherwise throws PromiseError.
    const T& Value() const {
        if (!this->IsResolved()) throw PromiseError("Promise is not resolved");
        return this->state_->Value();
    }

private:
    explicit Promise(std::shared_ptr<Detail::PromiseState<T>> state) : Detail::PromiseBase<T>(std::move(state)) {}
    friend struct Detail::Access;
    template <class>
    friend class Promise;
};

template <>
class Promise<void> : public Detail::PromiseBase<void> {
public:
    using ValueType = void;

    // A new pending promise.
    Promise() = default;

    static Promise Resolved() { return Promise(std::make_shared<Detail::PromiseState<void>>(Detail::ResolvedTag{})); }

    // Resolves once all have resolved; rejects with the first rejection. An empty list resolves at once.
    static Promise All(std::vector<Promise> promises) {
        if (promises.empty()) return Resolved();
        using State = Detail::AllVoidState;
        auto state = std::make_shared<State>(promises.size());
        Promise result(state);
        for (auto& promise : promises) Detail::Attach(promise.state_, Detail::Listener{&State::Run, state, 0});
        return result;
    }

    void Resolve() const {
        Detail::ListenerList listeners;
        if (!state_->TryResolve(listeners)) Detail::ThrowAlreadySettled();
        Detail::DispatchIfAny(state_, listeners);
    }

private:
    explicit Promise(std::shared_ptr<Detail::PromiseState<void>> state)
        : Detail::PromiseBase<void>(std::move(state)) {}
    friend struct Detail::Access;
    template <class>
    friend class Promise;
};

} // namespace Engine
