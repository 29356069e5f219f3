#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {

// What a user can press or move: buttons, toggles, sliders.
class Selectable : public Behaviour {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Interactable, active and enabled, and every canvas group above allows interaction.
    bool IsInteractable() const;

protected:
    Selectable() = default;

private:
    bool interactable_ = true;
};

} // namespace Engine
