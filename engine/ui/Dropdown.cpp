/*
 * Keeps the option texts and the chosen index, and notifies listeners when SetValue changes that
 * index.
 */
#include "engine/ui/Dropdown.h"

namespace Engine {

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
}

void Dropdown::ClearOptions() {
    options_.clear();
    // Resets the index without raising OnValueChanged.
    value_ = 0;
}

void Dropdown::SetValue(std::int32_t value) {
    if (value == value_) return;
    // Stored before the event, so listeners that read Value() see the new index.
    value_ = value;
    onValueChanged_.Invoke(value_);
}

} // namespace Engine
