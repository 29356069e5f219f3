/*
 * A static front to named listener pools, so that a sender and its subscribers need to share only
 * a key and a value type. Subscribing and triggering both fetch the default pool and forward to
 * it, and whichever comes first for a key creates the value and fixes its type. Subscriptions made
 * here are tied to the target object.
 */
#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "foundation/reactive/HandlerKey.h"
#include "foundation/reactive/ListenerPool.h"
#include "foundation/reactive/ReactiveProperty.h"

#include <memory>
#include <string>
#include <utility>

namespace Vorbex::Services::DevTools::EventListener {

// Named pools of reactive values; the shortcuts work on the pool "default". Main thread only.
class EventListenerCenter {
public:
    static std::shared_ptr<ListenerPool> Default() { return GetPool("default"); }
    // Created and kept on first use.
    static std::shared_ptr<ListenerPool> GetPool(const std::string& key);
    // Drops only the map's reference: code still holding the pool keeps a detached one, while the
    // next GetPool makes a new, empty pool. An unknown key is ignored.
    static void DestroyPool(const std::string& key);

    template <class T>
    using Subscription = typename ReactiveProperty<T>::Subscription;

    // T cannot be deduced from these parameters and has to be written out, as in Subscribe<int>.
    // The number of arguments the callable takes then selects this overload or the next.
    template <class T>
    static Subscription<T> Subscribe(const std::string& key, Engine::Ref<Engine::Object> target,
                                     typename ReactiveProperty<T>::ValueAction action,
                                     typename ReactiveProperty<T>::ValueFilter filter = {}) {
        return Default()->SubscribeUntilDestroy<T>(key, std::move(target), std::move(action), std::move(filter));
    }
    template <class T>
    static Subscription<T> Subscribe(const std::string& key, Engine::Ref<Engine::Object> target,
                                     typename ReactiveProperty<T>::NotifyAction action,
                                     typename ReactiveProperty<T>::NotifyFilter filter = {}) {
        return Default()->SubscribeUntilDestroy<T>(key, std::move(target), std::move(action), std::move(filter));
    }
    template <class T>
    static Subscription<T> Subscribe(const std::string& key, Engine::Ref<Engine::Object> target,
                                     const HandlerKey& handler, typename ReactiveProperty<T>::NotifyAction action,
                                     typename ReactiveProperty<T>::NotifyFilter filter = {}) {
        return Default()->SubscribeUntilDestroy<T>(key, std::move(target), handler, std::move(action),
                                                   std::move(filter));
    }

    // T has to match the type the key already holds: triggering an int on a key subscribed as
    // float throws std::runtime_error.
    template <class T>
    static void TriggerEvent(const std::string& key, T value) {
        Default()->Trigger<T>(key, std::move(value));
    }

    static void ResetForTests();
};

} // namespace Vorbex::Services::DevTools::EventListener
