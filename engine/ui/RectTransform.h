#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/MathTypes.h"
#include "engine/texture/Rect.h"

#include <array>
#include <cstdint>

namespace Engine {

// The rectangle of a user-interface object, beside its transform: anchors in the parent's rectangle, a pivot and
// a size delta. Its rectangle is sized from the parent's rectangle (the screen for an object whose parent has
// none) and placed around the pivot, in the object's local space; the transform places it in the world. Layout
// (anchored positions moving the transform) is not simulated.
class RectTransform : public Component {
public:
    RectTransform() = default;
    // A copy starts with no rebuild of its own.
    RectTransform(const RectTransform& other)
        : Component(other), anchorMin_(other.anchorMin_), anchorMax_(other.anchorMax_), pivot_(other.pivot_),
          sizeDelta_(other.sizeDelta_) {}

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& anchor) { anchorMin_ = anchor; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& anchor) { anchorMax_ = anchor; }
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(const Vector2& pivot) { pivot_ = pivot; }
    // The size beyond what the anchors span; the whole size when both anchors are at one point.
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& size) { sizeDelta_ = size; }

    // Parent size × (anchorMax − anchorMin) + sizeDelta, with its lower-left corner at −pivot × size.
    Rect GetRect() const;
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;

    // Lays this rectangle's subtree out again at once, as a container needs after its children changed. Layout is
    // not simulated, so the call is only counted.
    void RebuildLayoutImmediate() { ++layoutRebuilds_; }
    std::int32_t LayoutRebuildCount() const { return layoutRebuilds_; }

private:
    Vector2 ParentSize() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    std::int32_t layoutRebuilds_ = 0;
};

} // namespace Engine
