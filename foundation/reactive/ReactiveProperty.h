#pragma once

#include "foundation/reactive/ActionDef.h"
#include "foundation/reactive/HandlerKey.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Vorbex::Services::DevTools::EventListener {

// What a listener pool stores under a key, whatever the value type.
class IReactiveProperty {
public:
    virtual ~IReactiveProperty() = default;
};

// A value whose subscribers are told the new and the previous value, most recent subscriber first, each time it is
// set (even to the same value). Subscriptions tied to an object that has been destroyed are swept when the value
// notifies. Main thread only.
template <class T>
class ReactiveProperty : public IReactiveProperty {
public:
    using Subscription = std::shared_ptr<ActionDef<T>>;
    using NotifyAction = typename ActionDef<T>::NotifyAction;
    using NotifyFilter = typename ActionDef<T>::NotifyFilter;
    using ValueAction = typename ActionDef<T>::ValueAction;
    using ValueFilter = typename ActionDef<T>::ValueFilter;

    // Never a duplicate: the handler is wrapped, so it has no identity to compare.
    Subscription Subscribe(ValueAction action, ValueFilter filter = {}) {
        return Append(std::make_shared<ActionDef<T>>(std::move(action), std::move(filter)));
    }
    // Without a key the handler has no identity, so it never counts as already subscribed.
    Subscription Subscribe(NotifyAction action, NotifyFilter filter = {}) {
        return Append(std::make_shared<ActionDef<T>>(std::move(action), std::move(filter)));
    }
    // A handler already subscribed under the same key gives its subscription back and nothing is added.
    Subscription Subscribe(const HandlerKey& handler, NotifyAction action, NotifyFilter filter = {}) {
        if (Subscription existing = Contains(handler)) return existing;
        return Append(std::make_shared<ActionDef<T>>(std::move(action), std::move(filter), handler));
    }

    Subscription Contains(const HandlerKey& handler) const {
        for (const auto& action : _actions)
            if (action->Handler() == handler) return action;
        return nullptr;
    }

    void SetValueAndForceNotify(T value) {
        _oldValue = std::move(_value);
        _value = std::move(value);
        NotifyAll();
    }

    void NotifyAll() {
        // From the last subscriber to the first; a subscription may add or drop others (or notify again) while it
        // runs, so the position is checked against the list as it is now.
        std::size_t i = _actions.size();
        while (i > 0) {
            --i;
            if (i >= _actions.size()) {
                i = _actions.size();
                continue;
            }
            const Subscription action = _actions[i];
            if (!action->Subscribable()) {
                _actions.erase(_actions.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            // Copies: a subscriber that sets the value again must not change what this call was given.
            const T current = _value;
            const T previous = _oldValue;
            action->Action(current, previous);
        }
    }

private:
    Subscription Append(Subscription action) {
        _actions.push_back(action);
        return action;
    }

    std::vector<Subscription> _actions;
    T _value{};
    T _oldValue{};
};

} // namespace Vorbex::Services::DevTools::EventListener
