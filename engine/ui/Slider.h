#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/SerializableEvent.h"

namespace Engine {

// A value between a minimum and a maximum, optionally whole numbers.
class Slider : public Selectable {
public:
    using SliderEvent = SerializableEvent<float>;

    Slider() = default;

    float MinValue() const { return minValue_; }
    void SetMinValue(float value);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    float Value() const { return value_; }
    // Clamped to the range (and rounded with whole numbers); raises OnValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value's place in the range, in [0, 1] (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    SliderEvent& OnValueChanged() { return onValueChanged_; }

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    SliderEvent onValueChanged_;
};

} // namespace Engine
