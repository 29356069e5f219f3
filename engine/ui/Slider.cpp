/*
 * Every setter goes through Set, which limits the value and compares it with the stored one, so
 * changing a bound or the rounding mode can also move the value and raise the event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Slider::Clamped(float value) const {
    // std::clamp needs its lower bound first, so a slider that runs from 10 down to 0 has its
    // bounds sorted.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    float clamped = std::clamp(value, low, high);
    if (wholeNumbers_) clamped = std::round(clamped);
    return clamped;
}

void Slider::Set(float value, bool notify) {
    const float next = Clamped(value);
    if (next == value_) return;
    value_ = next;
    if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
    // Keeps the division below from dividing by zero.
    if (minValue_ == maxValue_) return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    // From 10 down to 0, a place of 0.25 gives 10 - 10 × 0.25 = 7.5.
    Set(minValue_ + (maxValue_ - minValue_) * std::clamp(value, 0.0f, 1.0f), true);
}

} // namespace Engine
