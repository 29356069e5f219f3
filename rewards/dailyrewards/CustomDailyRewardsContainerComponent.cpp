/*
 * Starts the daily-reward screen and picks at most one pop-up to show. Start waits for the SDK and
 * calls Offer on either outcome; Offer loads the rows through Init, then reads the check-in flags,
 * a pending claim going before a broken series.
 */
#include "rewards/dailyrewards/CustomDailyRewardsContainerComponent.h"

#include "backend/sdk/SDK.h"
#include "engine/log/Log.h"
#include "foundation/log/LogText.h"
#include "rewards/dailyrewards/DailyRewardController.h"

#include <exception>

namespace Vorbex::Template::DailyRewards {

using Services::MetaGame::DailyRewards::DailyRewardController;

void CustomDailyRewardsContainerComponent::Start() {
    const Engine::Ref<CustomDailyRewardsContainerComponent> self(this);
    SDK::Init(true, false, false)
        .Then(
            [self](const SDK::LoginResponsePtr&) {
                if (self) self->Offer(false);
            },
            [self](const std::exception_ptr&) {
                if (self) self->Offer(true);
            })
        .Done();
}

void CustomDailyRewardsContainerComponent::Offer(bool gateRejected) {
    Init();
    const Engine::Ref<CustomDailyRewardsContainerComponent> self(this);
    const auto refresh = [self] {
        if (self) self->RefreshDailyRewardProductsList();
    };
    if (DailyRewardController::ShouldClaim()) {
        // The flag comes from the cached state, so the list itself is asked whether a day still
        // holds a token.
        const auto chain = DailyRewardController::NeedToClaim().Then([self, refresh](bool need) {
            if (!need || !self || !self->ClaimAllPopup) return Engine::Promise<void>::Resolved();
            // A pop-up that rejects skips the refresh.
            return self->ClaimAllPopup->Show().Then(refresh);
        });
        if (!gateRejected) {
            chain.Done();
            return;
        }
        // When the SDK start has failed, an error here ends as a warning.
        chain.Done([] {}, [](const std::exception_ptr& error) {
            Engine::Log::Warning(Services::UI::Orlacon::LogText::Of(error));
        });
    } else if (DailyRewardController::ShouldRestore() && ResetOrRestoreContainer) {
        ResetOrRestoreContainer->Show().Done(refresh);
    }
}

} // namespace Vorbex::Template::DailyRewards
