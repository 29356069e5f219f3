/*
 * Passes button presses to the workshop's flows through a single slot. CallEvent fills the slot
 * when it is empty, and the running wait, for home or store, polls it, runs the matching flow to
 * its end and then empties it. Presses made during a flow are therefore ignored rather than
 * queued. The home wait can run the store wait inside itself, and both share the same slot.
 */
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
    // Read through the member because click_data has just been moved from. Data that carries NONE
    // leaves the slot open for the next press.
    _currentEvent = _currentClickData->_inputEvent;
    Engine::Log::Info("set event : " + Workshop::ToString(_currentEvent));
}

Engine::Routine WorkshopInputManager::WaitForHomeInputs() { return HomeSteps(Engine::Ref<WorkshopInputManager>(this)); }

Engine::Routine WorkshopInputManager::WaitForStoreInput() { return StoreSteps(Engine::Ref<WorkshopInputManager>(this)); }

namespace {

// An event the current wait does not handle is named in the log and dropped.
void Drop(WorkshopInputManager& input, const char* wait_name) {
    // The name is logged before the reset, which would otherwise make every line say NONE.
    Engine::Log::Info(Workshop::ToString(input._currentEvent) + " in " + wait_name);
    input._currentEvent = WorkshopInputManager::InputEvent::NONE;
}

} // namespace

Engine::Routine WorkshopInputManager::HomeSteps(Engine::Ref<WorkshopInputManager> self) {
    self->_currentEvent = InputEvent::NONE;
    for (;;) {
        // Capturing self by reference works because it is a parameter kept in the coroutine's
        // frame, which outlives the suspension.
        co_await Engine::WaitUntil([&self] { return self->_currentEvent != InputEvent::NONE; });
        const auto workshop = self->_workshopManager;
        switch (self->_currentEvent) {
        // Returning here skips the reset below, which is what leaves CRAFT pending; the first line
        // of the next wait clears it.
        case InputEvent::CRAFT: co_return;
        case InputEvent::OPEN_SHOP: {
            workshop->OpenStore(1);
            // The store wait begins by clearing OPEN_SHOP. Without that its own WaitUntil would
            // pass at once and drop the event as unknown.
            Engine::Routine store = self->WaitForStoreInput();
            co_await store;
            break;
        }
        case InputEvent::BUY_VIP_HOME: {
            Engine::Routine boost = workshop->BuyVipBoost();
            co_await boost;
            break;
        }
        case InputEvent::NO_ADS: {
            Engine::Routine popup = workshop->OpenNoAdsPopup();
            co_await popup;
            break;
        }
        // Drop has already emptied the slot, so continue goes straight back to waiting.
        default: Drop(*self, "WaitForHomeInputs"); continue;
        }
        self->_currentEvent = InputEvent::NONE;
    }
}

Engine::Routine WorkshopInputManager::StoreSteps(Engine::Ref<WorkshopInputManager> self) {
    self->_currentEvent = InputEvent::NONE;
    for (;;) {
        co_await Engine::WaitUntil([&self] { return self->_currentEvent != InputEvent::NONE; });
        switch (self->_currentEvent) {
        case InputEvent::CLOSE_SHOP:
            self->_workshopManager->CloseStore();
            // Cleared here because the main loop also awaits this routine directly and does no
            // reset of its own.
            self->_currentEvent = InputEvent::NONE;
            co_return;
        // BOOK stays pending while the book is open, so closing it goes through
        // WorkshopManager::CloseBook and not through CallEvent, which would refuse the press.
        case InputEvent::BOOK: {
            Engine::Routine book = self->_workshopManager->OpenBook();
            co_await book;
            break;
        }
        case InputEvent::SHOW_BENCH_UI: {
            // The unit of the button that raised the event.
            Engine::Routine unit = self->_workshopUpgraderManager->OpenDisplayUnit(self->_currentClickData->_displayUnitIndex);
            co_await unit;
            break;
        }
        default: Drop(*self, "WaitForStoreInput"); continue;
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
