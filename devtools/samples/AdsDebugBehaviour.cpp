/*
 * Asks the monetization facade for an ad at the debug location and turns its outcome into log
 * lines. The answers come through promise handlers, and both requests share LogRejection for
 * failures. The reward has its own callback, separate from the line logged when the rewarded ad
 * closes.
 */
#include "devtools/samples/AdsDebugBehaviour.h"

#include "engine/log/Log.h"
#include "engine/scene/Ref.h"
#include "foundation/log/LogText.h"
#include "monetization/facade/MonetizationManager.h"

#include <exception>

namespace Ads {

namespace {

using Vorbex::Services::Monetization::MonetizationManager;
using Vorbex::Services::UI::Orlacon::LogText;

void LogRejection(const std::exception_ptr& error) { Engine::Log::Error(LogText::Of(error)); }

} // namespace

void AdsDebugBehaviour::DisplayRewarded() {
    // The reward callback may run after this object is destroyed, so it holds a Ref and checks it
    // instead of capturing the bare pointer.
    const Engine::Ref<AdsDebugBehaviour> self(this);
    MonetizationManager::Instance()
        ->DisplayRewarded(
            kLocation,
            [self] {
                if (self != nullptr) self->RewardedCallback();
            },
            true)
        .Done([](const bool&) { Engine::Log::Info("Rewarded Closed"); }, LogRejection);
}

void AdsDebugBehaviour::DisplayInterstitial() {
    MonetizationManager::Instance()
        ->DisplayInterstitial(kLocation, false, true)
        .Done([](const bool& result) { Engine::Log::Info("Inter done. Can continue: " + LogText::Of(result)); },
              LogRejection);
}

void AdsDebugBehaviour::RewardedCallback() { Engine::Log::Info("Rewarded SUCCESS, User Should be rewardé"); }

} // namespace Ads
