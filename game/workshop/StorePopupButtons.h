#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace Tirvane::Workshop {

class WorkshopUpgraderManager;

// The unit pop-up's buttons as the scene wires them. The purchases rely on them: a buy button acts only while the
// pop-up shows it (none at the last level), and the cash button only while its animator's "available" holds
// (enough money).
class StorePopupButtons {
public:
    static void Bind(const Engine::Ref<WorkshopUpgraderManager>& manager, Engine::Button& close, Engine::Button& cash,
                     Engine::Button& rwd);
};

} // namespace Tirvane::Workshop
