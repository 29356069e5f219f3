#pragma once

#include "backend/metagame/CURRENCY.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/money/CurrencySetting.h"

#include <vector>

namespace Vorbex::Services::MetaGame::Money::Plexa {

// Dresses an amount display in the colour and logo of its currency, once, when it starts. The scene sets every
// field; a currency without a setting keeps the widgets' colours and logo, and widgets that are not set are
// skipped.
class AmountCurrencyComponent : public Engine::Behaviour {
public:
    void Start() override { Init(); }

    void Init();
    // The first setting of that currency, or null.
    const CurrencySetting* GetCurrencySetting(Shop::CURRENCY currency) const;
    const CurrencySetting* GetActiveSettings() const { return GetCurrencySetting(Currency); }

    std::vector<CurrencySetting> CurrencySettings;
    bool ShowName = false;
    Engine::Color CustomColor = Engine::Color::White();
    bool AmountUseCustomColor = false;
    Engine::Ref<Engine::Text> CurrencyAmount;
    bool NameUseCustomColor = false;
    Engine::Ref<Engine::Text> CurrencyName;
    bool LogoUseCustomColor = false;
    Engine::Ref<Engine::Image> CurrencyLogo;
    Shop::CURRENCY Currency = Shop::CURRENCY::PREMIUM;
};

} // namespace Vorbex::Services::MetaGame::Money::Plexa
