/*
 * Sizes a rectangle from its parent's and yields its corners; nothing is cached, so each call
 * works its way up the parents again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/settings/Screen.h"

namespace Engine {

// Recurses through the parent's GetRect until an object without a parent rectangle takes the
// screen size.
Vector2 RectTransform::ParentSize() const {
    const Transform* parent = GetTransform() ? GetTransform()->Parent() : nullptr;
    if (parent) {
        if (auto parentRect = parent->GetGameObject()->GetComponent<RectTransform>()) return parentRect->GetRect().Size();
    }
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

Rect RectTransform::GetRect() const {
    // Per axis: a parent 800 wide, anchors 0.25 and 0.75 and a delta of 10 give 410, and a pivot
    // of 0.5 starts it at -205.
    const Vector2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-pivot_ * size, size);
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    const Rect rect = GetRect();
    const Vector3 local[4] = {
        {rect.XMin(), rect.YMin(), 0.0f},
        {rect.XMin(), rect.YMax(), 0.0f},
        {rect.XMax(), rect.YMax(), 0.0f},
        {rect.XMax(), rect.YMin(), 0.0f},
    };
    const Transform* transform = GetTransform();
    for (int i = 0; i < 4; ++i) corners[i] = transform ? transform->TransformPoint(local[i]) : local[i];
}

} // namespace Engine
