#include "game/workshop/WorkshopInputManager.h"

#include "engine/log/Log.h"
#include "game/ui/ClickData.h"
#include "game/workshop/WorkshopManager.h"
#include "game/workshop/WorkshopUpgraderManager.h"

#include <utility>

namespace Tirvane::Workshop {

void WorkshopInputManager::CallEvent(std::shared_ptr<Ui::ClickData> click_data) {
    if (_currentEvent != InputEvent::NONE || !click_data) return;
    _currentClickData = std::move(click_data);
    _currentEvent = _currentClickData->_inputEvent;
    Engine::Log::Info("set event : " + Workshop::ToString(_currentEvent));
}

Engine::Routine WorkshopInputManager::WaitForHomeInputs() { return HomeSteps(Engine::Ref<WorkshopInputManager>(this)); }

Engine::Routine WorkshopInputManager::WaitForStoreInput() { return StoreSteps(Engine::Ref<WorkshopInputManager>(this)); }

Engine::Routine WorkshopInputManager::HomeSteps(Engine::Ref<WorkshopInputManager> self) {
    self->_currentEvent = InputEvent::NONE;
    for (;;) {
        const InputEvent event = self->_currentEvent;
        if (event == InputEvent::NONE) {
            co_await Engine::NextFrame{};
            continue;
        }
        if (event == InputEvent::CRAFT) co_return;
        const auto workshop = self->_workshopManager;
        if (event == InputEvent::OPEN_SHOP) {
            workshop->OpenStore(1);
            Engine::Routine store = self->WaitForStoreInput();
            co_await store;
        } else if (event == InputEvent::BUY_VIP_HOME) {
            Engine::Routine boost = workshop->BuyVipBoost();
            co_await boost;
        } else if (event == InputEvent::NO_ADS) {
            Engine::Routine popup = workshop->OpenNoAdsPopup();
            co_await popup;
        } else {
            Engine::Log::Info(Workshop::ToString(event) + " in WaitForHomeInputs");
        }
        self->_currentEvent = InputEvent::NONE;
    }
}

Engine::Routine WorkshopInputManager::StoreSteps(Engine::Ref<WorkshopInputManager> self) {
    self->_currentEvent = InputEvent::NONE;
    for (;;) {
        const InputEvent event = self->_currentEvent;
        if (event == InputEvent::NONE) {
            co_await Engine::NextFrame{};
            continue;
        }
        if (event == InputEvent::CLOSE_SHOP) {
            self->_workshopManager->CloseStore();
            self->_currentEvent = InputEvent::NONE;
            co_return;
        }
        if (event == InputEvent::BOOK) {
            Engine::Routine book = self->_workshopManager->OpenBook();
            co_await book;
        } else if (event == InputEvent::SHOW_BENCH_UI) {
            Engine::Routine unit = self->_workshopUpgraderManager->OpenDisplayUnit(self->_currentClickData->_displayUnitIndex);
            co_await unit;
        } else {
            Engine::Log::Info(Workshop::ToString(event) + " in WaitForStoreInput");
        }
        self->_currentEvent = InputEvent::NONE;
    }
}

std::string ToString(WorkshopInputManager::InputEvent value) {
    using E = WorkshopInputManager::InputEvent;
    switch (value) {
    case E::NONE: return "NONE";
    case E::CRAFT: return "CRAFT";
    case E::OPEN_SHOP: return "OPEN_SHOP";
    case E::CLOSE_SHOP: return "CLOSE_SHOP";
    case E::BOOK: return "BOOK";
    case E::BUY_VIP_HOME: return "BUY_VIP_HOME";
    case E::SHOW_BENCH_UI: return "SHOW_BENCH_UI";
    case E::NO_ADS: return "NO_ADS";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

} // namespace Tirvane::Workshop
