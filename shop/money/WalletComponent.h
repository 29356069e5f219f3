#pragma once

#include "backend/metagame/CURRENCY.h"
#include "engine/scene/Ref.h"
#include "foundation/events/ComponentListenerRef.h"
#include "shop/money/AmountCurrencyComponent.h"

namespace Vorbex::Services::MetaGame::Money::Plexa {

// Keeps an amount display on one wallet's live balance: it gives the display its currency before the display
// starts, shows the balance, and shows it again on each change of that wallet (only that one).
class WalletComponent : public DevTools::Event::ComponentListenerRef {
public:
    void Awake() override;

    void Refresh();

    Shop::CURRENCY Currency = Shop::CURRENCY::PREMIUM;
    Engine::Ref<Plexa::AmountCurrencyComponent> AmountCurrencyComponent;
};

} // namespace Vorbex::Services::MetaGame::Money::Plexa
