#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {

// Alpha and interaction of a widget subtree.
class CanvasGroup : public Behaviour {
public:
    CanvasGroup() = default;

    // In [0, 1]; values outside are clamped.
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    // Whether the groups above this one are disregarded.
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

    // Whether the groups from `object` up its parent chain (to the first that ignores its parents) let its
    // widgets be used: every enabled group on the way is interactable.
    static bool AllowsInteraction(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace Engine
