#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/ads/AdsController.h"
#include "game/ui/TooltipController.h"

#include <vector>

namespace Tirvane {

// A crafting station: it takes the objects it works on, runs one interaction to its end and can be reset.
class StoneManager : public Engine::Behaviour {
public:
    StoneManager() = default;

    Engine::Ref<AdsController> _adsController;
    Engine::Ref<Ui::TooltipController> _tooltipController;

    // Replaces what the station kept from the previous craft.
    virtual void Init(const std::vector<Engine::Ref<Engine::GameObject>>& parameters);
    // The station's interaction; the craft waits for it to end.
    virtual Engine::Routine StartStuff();
    virtual void ResetManager();
};

} // namespace Tirvane
