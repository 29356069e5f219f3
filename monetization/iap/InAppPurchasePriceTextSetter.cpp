/*
 * Writes the default text as soon as the component is enabled, then waits for the purchases
 * service and replaces it with the looked-up price. Failed lookups log an error and return before
 * writing, so the default text stays.
 */
#include "monetization/iap/InAppPurchasePriceTextSetter.h"

#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "foundation/threading/SceneBehaviourExtensions.h"
#include "monetization/facade/MonetizationManager.h"

namespace {
using Vorbex::Services::Monetization::MonetizationManager;
}

void InAppPurchasePriceTextSetter::OnEnable() {
    SetText(defaultPriceText);
    // Without a product name no wait is started.
    if (inAppName.empty()) return;
    Dovix::Tools::Extensions::SceneBehaviourExtensions::Wait(
        *this, [] { return MonetizationManager::Instance()->IsInAppCorrectlyInit(); },
        [self = Engine::Ref<InAppPurchasePriceTextSetter>(this)] {
            // The wait can end after this component is gone, so the reference is tested before
            // use.
            if (self) self->ShowPrice();
        });
}

void InAppPurchasePriceTextSetter::ShowPrice() {
    const auto infos = MonetizationManager::Instance()->GetInAppLocalizedInfo(inAppName);
    if (!infos || !infos->Has("localizedPriceString")) {
        Engine::Log::Error("InApp: " + inAppName + " not found");
        return;
    }
    const std::string price = infos->Get("localizedPriceString")->Value();
    // A price that is present but empty counts as a failure, so it never blanks the label.
    if (price.empty()) {
        Engine::Log::Error("InApp: " + inAppName + " localized price not found.");
        return;
    }
    SetText(price);
}

void InAppPurchasePriceTextSetter::SetText(const std::string& text) {
    if (auto widget = GetComponent<Engine::Text>()) {
        widget->SetText(text);
    } else if (auto mesh = GetComponent<Engine::TextMesh>()) {
        mesh->SetText(text);
    }
}
