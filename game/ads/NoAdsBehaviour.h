#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace Tirvane {

class AdsController;

// The no-ads offer pop-up of the home view.
class NoAdsBehaviour : public Engine::Behaviour {
public:
    Engine::Ref<AdsController> _adsController;
    // Bool "open".
    Engine::Ref<Engine::Animator> _popupAnimator;
    bool _opened = false;

    // Ends once the pop-up is closed.
    Engine::Routine Open();
    void Close();
    void Buy();

private:
    static Engine::Routine OpenSteps(Engine::Ref<NoAdsBehaviour> self);
    void SetOpened(bool opened);
};

} // namespace Tirvane
