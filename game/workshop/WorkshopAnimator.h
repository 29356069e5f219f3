#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string_view>

namespace Tirvane::Workshop {

// Switches the workshop between its presentations, each a state of one animator reached by a short cross-fade.
class WorkshopAnimator : public Engine::Behaviour {
public:
    static constexpr float kFadeDuration = 0.3f;

    Engine::Ref<Engine::Animator> _workshopAnimator;
    bool _tutoIsOn = false;

    void HideAll();
    void ShowHome(bool is_vip);
    void TrySell();
    void ShowStore();
    void StartStoreTuto();
    void ShowBook();
    void CloseBook();
    void CloseStore(bool is_vip);

private:
    void Show(std::string_view state);
};

} // namespace Tirvane::Workshop
