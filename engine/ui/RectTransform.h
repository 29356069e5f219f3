#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/MathTypes.h"
#include "engine/texture/Rect.h"

#include <array>

namespace Engine {

// The rectangle of a user-interface object, beside its transform: anchors in the parent's rectangle, a pivot and
// a size delta. Its rectangle is sized from the parent's rectangle (the screen for an object whose parent has
// none) and placed around the pivot, in the object's local space; the transform places it in the world. Layout
// (anchored positions moving the transform) is not simulated.
class RectTransform : public Component {
public:
    RectTransform() = default;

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

private:
    Vector2 ParentSize() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

} // namespace Engine
