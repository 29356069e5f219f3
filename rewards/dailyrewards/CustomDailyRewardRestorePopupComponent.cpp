/*
 * Fills the restore pop-up and starts the payment. Start wires Cancel and asks for the selected
 * application; ShowPrices then turns its restore prices into labelled buttons, and a click on one
 * runs DailyRewardController::Restore with that button's currency. A restore that succeeds closes
 * the pop-up through the promise that Show returned.
 */
#include "rewards/dailyrewards/CustomDailyRewardRestorePopupComponent.h"

#include "backend/application/ApplicationController.h"
#include "engine/log/Log.h"
#include "foundation/log/LogText.h"
#include "rewards/dailyrewards/DailyRewardController.h"

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace Vorbex::Template::DailyRewards {

using Services::MetaGame::DailyRewards::DailyRewardController;
using Services::Nimbrel::ApplicationController;
using CURRENCY = DailyRewardController::CURRENCY;

void CustomDailyRewardRestorePopupComponent::Start() {
    const Engine::Ref<CustomDailyRewardRestorePopupComponent> self(this);
    DailyRewardPopupPromise::OnClick(CancelButton, [self] {
        if (self) self->_restorePromise.Cancel(*self);
    });
    ApplicationController::GetSelectedApplication(true).Done(
        [self](const ApplicationController::ApplicationPtr& application) {
            if (self) self->ShowPrices(application);
        },
        [](const std::exception_ptr& error) { Engine::Log::Warning(Services::UI::Orlacon::LogText::Of(error)); });
}

void CustomDailyRewardRestorePopupComponent::ShowPrices(const ApplicationPtr& application) {
    const auto module = application ? application->DailyReward : nullptr;
    // Without an application or a module the pop-up stays up with Cancel alone wired.
    if (!module) return;
    struct Offer {
        const char* key;
        Engine::Ref<CustomDailyRewardRestoreCurrencyButton> button;
        CURRENCY currency;
    };
    const std::array<Offer, 4> offers{{{"coins", CoinsButton, CURRENCY::COINS},
                                       {"premium_currency", PremiumCurrencyButton, CURRENCY::PREMIUM},
                                       {"soft_currency", SoftCurrencyButton, CURRENCY::SOFT},
                                       {"iap", IAPButton, CURRENCY::IAP}}};
    // Prices are gathered first and buttons touched afterwards, so a missing entry found late, say
    // "iap" after an active "coins", leaves no button half set up.
    std::vector<std::pair<Offer, std::int32_t>> active;
    for (const Offer& offer : offers) {
        const auto* price = module->RestorePrice.Find(offer.key);
        // Prices missing one of the four entries offer nothing.
        if (!price || !*price) return;
        // A price that is not active leaves its button as the scene has it; nothing here hides it.
        if ((*price)->Active) active.emplace_back(offer, (*price)->Price);
    }
    const Engine::Ref<CustomDailyRewardRestorePopupComponent> self(this);
    for (const auto& [offer, price] : active) {
        // A button not assigned in the scene is skipped; the others still appear.
        if (!offer.button) continue;
        offer.button->GetGameObject()->SetActive(true);
        offer.button->SetText(std::to_string(price));
        // The currency is copied into the handler because the offers are gone by the time of a
        // click.
        DailyRewardPopupPromise::OnClick(offer.button->GetComponent<Engine::Button>(), [self, currency = offer.currency] {
            DailyRewardController::Restore(currency).Done(
                [self](const DailyRewardController::ActionTokenPtr&) {
                    if (self) self->_restorePromise.Close(*self);
                },
                [](const std::exception_ptr& error) {
                    Engine::Log::Warning(Services::UI::Orlacon::LogText::Of(error));
                });
        });
    }
}

} // namespace Vorbex::Template::DailyRewards
