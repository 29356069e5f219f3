#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "foundation/reactive/HandlerKey.h"
#include "foundation/reactive/ReactiveProperty.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

namespace Vorbex::Services::DevTools::EventListener {

// Reactive values by key, each of one value type for its whole life in the pool.
class ListenerPool {
public:
    // The value stored under the key, created on first use. Raises std::runtime_error "The Reactive property you
    // ask is not of the same type." when the key holds a value of another type (nothing changes then).
    template <class T>
    std::shared_ptr<ReactiveProperty<T>> GetNotification(const std::string& key) {
        auto& stored = _listeners[key];
        if (!stored) {
            auto created = std::make_shared<ReactiveProperty<T>>();
            stored = created;
            return created;
        }
        auto typed = std::dynamic_pointer_cast<ReactiveProperty<T>>(stored);
        if (!typed) throw std::runtime_error("The Reactive property you ask is not of the same type.");
        return typed;
    }

    template <class T>
    typename ReactiveProperty<T>::Subscription SubscribeUntilDestroy(
        const std::string& key, Engine::Ref<Engine::Object> target, typename ReactiveProperty<T>::ValueAction action,
        typename ReactiveProperty<T>::ValueFilter filter = {}) {
        return Tie(GetNotification<T>(key)->Subscribe(std::move(action), std::move(filter)), std::move(target));
    }
    template <class T>
    typename ReactiveProperty<T>::Subscription SubscribeUntilDestroy(
        const std::string& key, Engine::Ref<Engine::Object> target, typename ReactiveProperty<T>::NotifyAction action,
        typename ReactiveProperty<T>::NotifyFilter filter = {}) {
        return Tie(GetNotification<T>(key)->Subscribe(std::move(action), std::move(filter)), std::move(target));
    }
    template <class T>
    typename ReactiveProperty<T>::Subscription SubscribeUntilDestroy(
        const std::string& key, Engine::Ref<Engine::Object> target, const HandlerKey& handler,
        typename ReactiveProperty<T>::NotifyAction action, typename ReactiveProperty<T>::NotifyFilter filter = {}) {
        return Tie(GetNotification<T>(key)->Subscribe(handler, std::move(action), std::move(filter)),
                   std::move(target));
    }

    template <class T>
    void Trigger(const std::string& key, T value) {
        SetValueAndForceNotify<T>(key, std::move(value));
    }
    template <class T>
    void SetValueAndForceNotify(const std::string& key, T value) {
        GetNotification<T>(key)->SetValueAndForceNotify(std::move(value));
    }
    // Tells every subscriber the current and previous values again.
    template <class T>
    void ForceNotify(const std::string& key) {
        GetNotification<T>(key)->NotifyAll();
    }

private:
    template <class Subscription>
    static Subscription Tie(Subscription subscription, Engine::Ref<Engine::Object> target) {
        subscription->TakeUntilDestroy(std::move(target));
        return subscription;
    }

    std::unordered_map<std::string, std::shared_ptr<IReactiveProperty>> _listeners;
};

} // namespace Vorbex::Services::DevTools::EventListener
