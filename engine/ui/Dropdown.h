#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/SerializableEvent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A drop-down list of text options with the chosen one's index.
class Dropdown : public Selectable {
public:
    using DropdownEvent = SerializableEvent<std::int32_t>;

    Dropdown() = default;

    const std::vector<std::string>& Options() const { return options_; }
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();
    std::int32_t Value() const { return value_; }
    // Raises OnValueChanged with the new index when it changes; the index is not checked against the options.
    void SetValue(std::int32_t value);
    void SetValueWithoutNotify(std::int32_t value) { value_ = value; }
    DropdownEvent& OnValueChanged() { return onValueChanged_; }

private:
    std::vector<std::string> options_;
    std::int32_t value_ = 0;
    DropdownEvent onValueChanged_;
};

} // namespace Engine
