/*
 * Applies the current currency's setting to the widgets: the name's visibility first, then the
 * logo, then the colours.
 */
#include "shop/money/AmountCurrencyComponent.h"

namespace Vorbex::Services::MetaGame::Money::Plexa {

void AmountCurrencyComponent::Init() {
    // Switches the whole game object, whether or not the currency has a setting.
    if (CurrencyName) CurrencyName->GetGameObject()->SetActive(ShowName);

    const CurrencySetting* setting = GetCurrencySetting(Currency);
    if (CurrencyLogo && setting) CurrencyLogo->SetSprite(setting->Logo);

    // Without a setting only the custom colour is known: the other widgets keep theirs.
    const auto colour = [&](bool useCustom, auto& widget) {
        // Generic over the widget type, since texts and the image take a colour alike.
        if (!widget) return;
        if (useCustom) widget->SetColor(CustomColor);
        else if (setting) widget->SetColor(setting->BaseColor);
    };
    colour(AmountUseCustomColor, CurrencyAmount);
    colour(NameUseCustomColor, CurrencyName);
    colour(LogoUseCustomColor, CurrencyLogo);
}

const CurrencySetting* AmountCurrencyComponent::GetCurrencySetting(Shop::CURRENCY currency) const {
    // By reference: the returned pointer leads into CurrencySettings and dangles once that vector
    // reallocates.
    for (const auto& setting : CurrencySettings)
        if (setting.Currency == currency) return &setting;
    return nullptr;
}

} // namespace Vorbex::Services::MetaGame::Money::Plexa
