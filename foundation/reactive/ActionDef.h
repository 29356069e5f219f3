#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "foundation/reactive/HandlerKey.h"

#include <functional>
#include <optional>
#include <utility>

namespace Vorbex::Services::DevTools::EventListener {

// One subscription to a reactive value: an action of the new and the old value behind an optional filter,
// optionally tied to an engine object.
template <class T>
class ActionDef {
public:
    using NotifyAction = std::function<void(const T& newValue, const T& oldValue)>;
    using NotifyFilter = std::function<bool(const T& newValue, const T& oldValue)>;
    using ValueAction = std::function<void(const T& newValue)>;
    using ValueFilter = std::function<bool(const T& newValue)>;

    ActionDef(NotifyAction action, NotifyFilter filter = {}, std::optional<HandlerKey> handler = std::nullopt)
        : Filter(std::move(filter)), handler_(std::move(handler)) {
        Action = [action = std::move(action), filter = Filter](const T& newValue, const T& oldValue) {
            if (!filter || filter(newValue, oldValue)) action(newValue, oldValue);
        };
    }
    ActionDef(ValueAction action, ValueFilter filter = {})
        : ActionDef(Wrap(std::move(action)), Wrap(std::move(filter))) {}

    // An object that is destroyed later — or none at all — ends the subscription at the next notification.
    void TakeUntilDestroy(Engine::Ref<Engine::Object> target) {
        TargetSet = true;
        Target = std::move(target);
    }

    bool Subscribable() const { return !(TargetSet && Target == nullptr); }

    // The handler this subscription was made with, when the subscriber named one.
    const std::optional<HandlerKey>& Handler() const { return handler_; }

    NotifyAction Action;
    NotifyFilter Filter;
    Engine::Ref<Engine::Object> Target;
    bool TargetSet = false;

private:
    static NotifyAction Wrap(ValueAction action) {
        return [action = std::move(action)](const T& newValue, const T&) { action(newValue); };
    }
    static NotifyFilter Wrap(ValueFilter filter) {
        if (!filter) return {};
        return [filter = std::move(filter)](const T& newValue, const T&) { return filter(newValue); };
    }

    std::optional<HandlerKey> handler_;
};

} // namespace Vorbex::Services::DevTools::EventListener
