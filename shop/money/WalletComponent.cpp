/*
 * Shows a wallet's amount and currency name in the display's two texts. Awake does the first fill
 * and then subscribes; each event runs Refresh, which ignores the event's payload and asks
 * MoneyController for the wallet again.
 */
#include "shop/money/WalletComponent.h"

#include "backend/account/WalletView.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/log/DovixLog.h"
#include "shop/money/MoneyController.h"

#include <exception>
#include <memory>
#include <string>

namespace Vorbex::Services::MetaGame::Money::Plexa {

void WalletComponent::Awake() {
    if (AmountCurrencyComponent) AmountCurrencyComponent->Currency = Currency;
    Refresh();
    DevTools::Event::EventDispatcher::Listen<std::shared_ptr<WalletView>>(
        this, MoneyController::WalletChangedEvent(Currency), [this](const std::shared_ptr<WalletView>&) { Refresh(); });
}

void WalletComponent::Refresh() {
    if (!AmountCurrencyComponent) return;
    // The callback holds the display and not this component, so a late answer does not need the
    // component. The display is tested again on arrival because it may have gone meanwhile.
    const Engine::Ref<Plexa::AmountCurrencyComponent> display = AmountCurrencyComponent;
    MoneyController::GetWallet(Currency).Then(
        [display](const std::shared_ptr<WalletView>& wallet) {
            if (!display) return;
            if (display->CurrencyAmount) display->CurrencyAmount->SetText(std::to_string(wallet->Amount));
            if (display->CurrencyName) display->CurrencyName->SetText(Shop::ToString(wallet->Currency));
        },
        [](const std::exception_ptr& error) { UI::Orlacon::DovixLog::Log(error); });
}

} // namespace Vorbex::Services::MetaGame::Money::Plexa
