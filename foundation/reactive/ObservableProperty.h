#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <utility>

namespace Vorbex::Tools::Class {

// A value that raises OnValueChanged(previous, new) before it takes a new value, even an equal one, so that a
// handler reading Value() still sees the previous one.
template <class T>
class ObservableProperty {
public:
    using OnChange = std::function<void(const T& previousValue, const T& currentValue)>;

    ObservableProperty() = default;
    explicit ObservableProperty(T initial) : value(std::move(initial)) {}

    const T& Value() const { return value; }
    void SetValue(T newValue) {
        NotifyChange(value, newValue);
        value = std::move(newValue);
    }
    operator T() const { return value; }

    Engine::Event<const T&, const T&> OnValueChanged;

private:
    void NotifyChange(const T& previousValue, const T& currentValue) {
        OnValueChanged.Raise(previousValue, currentValue);
    }

    T value{};
};

} // namespace Vorbex::Tools::Class
