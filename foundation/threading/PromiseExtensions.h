#pragma once

#include "engine/promise/Promise.h"
#include "foundation/threading/MainThreadExecutor.h"

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace Vorbex::Tools::Extensions {

// Moves promise continuations onto the main-thread executor's queues. The callback runs in the executor's next
// Update (ThenInMainThread, FinallyInMainThread) or LateUpdate (CatchInMainThread); the outcome the callback does
// not handle passes straight through, where the source settles, without waiting for a frame.
//
// A callback that throws rejects the returned promise with what it threw, and the executor logs it as the step's
// exception.
class PromiseExtensions {
public:
    // func(value) returning nothing: the returned promise resolves with the value once func has run.
    // func(value) returning a promise: the returned promise follows that promise.
    template <class T, class F>
        requires(!std::is_void_v<T> && std::is_invocable_v<F&, const T&>)
    static auto ThenInMainThread(const Engine::Promise<T>& promise, F func) {
        using R = std::remove_cvref_t<std::invoke_result_t<F&, const T&>>;
        if constexpr (std::is_void_v<R>) {
            Engine::Promise<T> result;
            promise
                .Then(
                    [result, func = std::move(func)](const T& value) {
                        Plexa::MainThreadExecutor::ExecuteInUpdate([result, func, value]() mutable {
                            RunOrReject(result, func, value);
                            result.Resolve(std::move(value));
                        });
                    },
                    [result](const std::exception_ptr& error) { result.Reject(error); })
                .Done();
            return result;
        } else {
            static_assert(Engine::Detail::IsPromise<R>, "the callback returns nothing or a promise");
            using U = typename R::ValueType;
            Engine::Promise<U> result;
            promise.Then(
                [result, func = std::move(func)](const T& value) {
                    Plexa::MainThreadExecutor::ExecuteInUpdate(
                        [result, func, value]() mutable { Follow(RunOrReject(result, func, value), result); });
                },
                [result](const std::exception_ptr& error) { result.Reject(error); });
            return result;
        }
    }

    // func() returning a promise, after a promise without value: the returned promise follows func's promise.
    template <class F>
        requires std::is_invocable_v<F&>
    static auto ThenInMainThread(const Engine::Promise<void>& promise, F func) {
        using R = std::remove_cvref_t<std::invoke_result_t<F&>>;
        static_assert(Engine::Detail::IsPromise<R>, "after a promise without value, the callback returns a promise");
        using U = typename R::ValueType;
        Engine::Promise<U> result;
        promise.Then(
            [result, func = std::move(func)]() {
                Plexa::MainThreadExecutor::ExecuteInUpdate(
                    [result, func]() mutable { Follow(RunOrReject(result, func), result); });
            },
            [result](const std::exception_ptr& error) { result.Reject(error); });
        return result;
    }

    // A resolution passes through at once; on a rejection func(error) runs in the next LateUpdate, then the
    // returned promise rejects with the same error.
    template <class T, class F>
        requires std::is_invocable_v<F&, const std::exception_ptr&>
    static Engine::Promise<T> CatchInMainThread(const Engine::Promise<T>& promise, F func) {
        Engine::Promise<T> result;
        auto onRejected = [result, func = std::move(func)](const std::exception_ptr& error) {
            Plexa::MainThreadExecutor::ExecuteInLateUpdate([result, func, error]() mutable {
                RunOrReject(result, func, error);
                result.Reject(error);
            });
        };
        if constexpr (std::is_void_v<T>) {
            promise.Then([result] { result.Resolve(); }, std::move(onRejected)).Done();
        } else {
            promise.Then([result](const T& value) { result.Resolve(value); }, std::move(onRejected)).Done();
        }
        return result;
    }

    // The library's Finally of the source, whose completion queues func for the next Update (the returned promise
    // does not wait for func).
    template <class T, class F>
        requires std::is_invocable_v<F&>
    static Engine::Promise<T> FinallyInMainThread(const Engine::Promise<T>& promise, F func) {
        return promise.Finally([func = std::move(func)] { Plexa::MainThreadExecutor::ExecuteInUpdate(func); });
    }

private:
    // Runs the callback; when it throws, rejects `result` with that and lets it go on to the executor's report.
    template <class P, class F, class... Args>
    static decltype(auto) RunOrReject(const P& result, F& func, Args&... args) {
        try {
            return func(args...);
        } catch (...) {
            result.Reject(std::current_exception());
            throw;
        }
    }

    template <class U>
    static void Follow(const Engine::Promise<U>& source, const Engine::Promise<U>& target) {
        if constexpr (std::is_void_v<U>) {
            source.Then([target] { target.Resolve(); },
                        [target](const std::exception_ptr& error) { target.Reject(error); });
        } else {
            source.Then([target](const U& value) { target.Resolve(value); },
                        [target](const std::exception_ptr& error) { target.Reject(error); });
        }
    }
};

} // namespace Vorbex::Tools::Extensions
