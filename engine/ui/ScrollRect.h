#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/MathTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SerializableEvent.h"

namespace Engine {

// A scroll view over a content rectangle. Its position is kept as data (0 is the left or bottom end, 1 the right
// or top end); no content is moved.
class ScrollRect : public Behaviour {
public:
    using ScrollRectEvent = SerializableEvent<Vector2>;

    ScrollRect() = default;

    const Ref<RectTransform>& Content() const { return content_; }
    void SetContent(Ref<RectTransform> content) { content_ = std::move(content); }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool vertical) { vertical_ = vertical; }

    Vector2 NormalizedPosition() const { return position_; }
    // Each coordinate clamped to [0, 1]; raises OnValueChanged when the position changes.
    void SetNormalizedPosition(const Vector2& position);
    float HorizontalNormalizedPosition() const { return position_.x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, position_.y}); }
    float VerticalNormalizedPosition() const { return position_.y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({position_.x, y}); }
    // Stops any scrolling inertia (recorded).
    void StopMovement() { ++stopMovementCount_; }
    int StopMovementCount() const { return stopMovementCount_; }
    ScrollRectEvent& OnValueChanged() { return onValueChanged_; }

private:
    Ref<RectTransform> content_;
    bool horizontal_ = true;
    bool vertical_ = true;
    Vector2 position_{0.0f, 1.0f};
    int stopMovementCount_ = 0;
    ScrollRectEvent onValueChanged_;
};

} // namespace Engine
