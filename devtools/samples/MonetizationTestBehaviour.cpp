/*
 * Start paints the four images pending and initialises the facade; the answer colours the first
 * image and starts the polling that keeps the rewarded and interstitial images up to date. The
 * display methods stand apart from that chain: each sends one request to the facade, and all but
 * the consent one log the result when it arrives.
 */
#include "devtools/samples/MonetizationTestBehaviour.h"

#include "devtools/samples/MonetizationSampleStatus.h"
#include "engine/log/Log.h"
#include "foundation/log/LogText.h"
#include "monetization/facade/MonetizationManager.h"

#include <memory>
#include <string>

namespace {

using Vorbex::Services::Monetization::MonetizationManager;
using Vorbex::Services::UI::Orlacon::LogText;

std::shared_ptr<MonetizationManager> Facade() { return MonetizationManager::Instance(); }

void LogResult(const std::string& what, bool result) { Engine::Log::Info(what + LogText::Of(result)); }

} // namespace

void MonetizationTestBehaviour::Start() {
    for (const auto* status : {&InitStatus, &RewardedStatus, &InterStatus, &BannerStatus})
        MonetizationSamples::ShowPending(*status);
    // The callbacks may run after the component is gone, so they hold a Ref and compare it with
    // null before touching any image.
    const Engine::Ref<MonetizationTestBehaviour> self(this);
    Facade()->Init().Done([self](const bool& initialised) {
        if (self == nullptr) return;
        MonetizationSamples::ShowStatus(self->InitStatus, initialised);
        // Polling starts once Init has answered, whether yes or no; until then both ad images stay
        // yellow.
        MonetizationSamples::CheckForEver([self] {
            if (self == nullptr) return;
            MonetizationSamples::ShowStatus(self->RewardedStatus, Facade()->IsRewardedReady());
            MonetizationSamples::ShowStatus(self->InterStatus, Facade()->IsInterstitialReady());
        });
    });
}

void MonetizationTestBehaviour::DisplayRewarded() {
    Facade()
        ->DisplayRewarded(kLocation, [] { Engine::Log::Info("Rewarded rewarded!"); }, true)
        .Done([](const bool& result) { LogResult("Result rewarded : ", result); });
}

void MonetizationTestBehaviour::DisplayInterstitial() {
    Facade()->DisplayInterstitial(kLocation, false, true).Done([](const bool& result) {
        LogResult("Result interstitial : ", result);
    });
}

void MonetizationTestBehaviour::DisplayBanner() {
    Facade()->DisplayBanner().Done([](const bool& result) { LogResult("Result banner : ", result); });
}

void MonetizationTestBehaviour::DisplayGDPR() { Facade()->DisplayGDPR(kLocation); }
