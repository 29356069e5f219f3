#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

// Shows a product's localized price on the text of its object (a widget text, else a 3D text), once the purchases
// service is ready; until then, and whenever the price cannot be had, the default text.
class InAppPurchasePriceTextSetter : public Engine::Behaviour {
public:
    void OnEnable() override;

    std::string inAppName;
    std::string defaultPriceText;

private:
    void ShowPrice();
    void SetText(const std::string& text);
};
