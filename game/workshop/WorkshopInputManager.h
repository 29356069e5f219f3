#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tirvane::Ui {
class ClickData;
}

namespace Tirvane::Workshop {

class WorkshopManager;
class WorkshopUpgraderManager;

// Holds the one pending input event that the workshop's buttons raise and the loop's waits dispatch.
class WorkshopInputManager : public Engine::Behaviour {
public:
    enum class InputEvent : std::int32_t {
        NONE = 0,
        CRAFT = 1,
        OPEN_SHOP = 2,
        CLOSE_SHOP = 3,
        BOOK = 4,
        BUY_VIP_HOME = 5,
        SHOW_BENCH_UI = 6,
        NO_ADS = 7,
    };

    // The one pending event and the button data that raised it.
    InputEvent _currentEvent = InputEvent::NONE;
    std::shared_ptr<Ui::ClickData> _currentClickData;
    Engine::Ref<WorkshopManager> _workshopManager;
    Engine::Ref<WorkshopUpgraderManager> _workshopUpgraderManager;

    // Bound to the home and store buttons; ignored while an event is pending.
    void CallEvent(std::shared_ptr<Ui::ClickData> click_data);
    // Ends on CRAFT, which stays pending through the craft so that no other press is taken meanwhile.
    Engine::Routine WaitForHomeInputs();
    // Ends on CLOSE_SHOP.
    Engine::Routine WaitForStoreInput();

private:
    static Engine::Routine HomeSteps(Engine::Ref<WorkshopInputManager> self);
    static Engine::Routine StoreSteps(Engine::Ref<WorkshopInputManager> self);
};

// The event's name as the log lines show it; a value outside the list gives its number.
std::string ToString(WorkshopInputManager::InputEvent value);

} // namespace Tirvane::Workshop
