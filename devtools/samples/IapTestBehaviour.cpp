/*
 * Drives three status images and the purchase buttons through the monetization facade. Start marks
 * the images as pending, starts the services and sets up a repeated ownership check. The buttons
 * only send requests and log the answers; a purchase or consume reaches the images through that
 * check, which reads the facade again.
 */
#include "devtools/samples/IapTestBehaviour.h"

#include "devtools/samples/MonetizationSampleStatus.h"
#include "engine/log/Log.h"
#include "foundation/log/LogText.h"
#include "monetization/facade/MonetizationManager.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Vorbex::Services::Monetization::MonetizationManager;
using Vorbex::Services::UI::Orlacon::LogText;

std::shared_ptr<MonetizationManager> Facade() { return MonetizationManager::Instance(); }

} // namespace

void IapTestBehaviour::Start() {
    for (const auto* status : {&InitStatus, &NoAdsStatus, &ConsomableStatus}) MonetizationSamples::ShowPending(*status);
    // The init answer and the repeated check can both come after this object is destroyed, so they
    // hold a Ref and do nothing once it is null.
    const Engine::Ref<IapTestBehaviour> self(this);
    // Whatever Init answers for all services, the status is the purchases service's own.
    Facade()->Init().Done([self](const bool&) {
        if (self != nullptr) MonetizationSamples::ShowStatus(self->InitStatus, Facade()->IsInAppCorrectlyInit());
    });
    // This does not wait for Init to answer, so ownership may be read before the services are
    // ready.
    MonetizationSamples::CheckForEver([self] {
        if (self == nullptr) return;
        MonetizationSamples::ShowStatus(self->NoAdsStatus, Facade()->HasNoAds());
        MonetizationSamples::ShowStatus(self->ConsomableStatus, Facade()->HasBought(kConsumableName));
    });
}

void IapTestBehaviour::BuyNoAds() {
    Facade()->BuyNoAds().Done([](const bool& result) { Engine::Log::Info("Result No Ads :" + LogText::Of(result)); });
}

void IapTestBehaviour::RestorePurchases() {
    Facade()->RestorePurchase().Done([](const std::vector<MonetizationManager::ProductPtr>& restored) {
        Engine::Log::Info("Restored Purchases: count " + std::to_string(restored.size()));
        for (const auto& product : restored) Engine::Log::Info("Restored :" + product->Name());
    });
}

void IapTestBehaviour::BuyConso() {
    Facade()->BuyInApp(kConsumableName).Done([](const bool&) { Engine::Log::Info("Result Buy Consomable"); });
}

void IapTestBehaviour::ConsoConso() {
    // The second consume does not wait for the first, so the two log lines may come in either
    // order.
    Facade()->ConsumeInApp(kConsumableName).Done([](const bool&) { Engine::Log::Info("Consume Consomable"); });
    Facade()->ConsumeNoAds().Done([](const bool&) { Engine::Log::Info("Consume NoAds"); });
}
