/*
 * Connects the claim-all button to the daily reward controller: a click asks for the claim, and
 * success closes the promise that Show gave its caller.
 */
#include "rewards/dailyrewards/CustomDailyRewardClaimAllPopupComponent.h"

#include "rewards/dailyrewards/DailyRewardController.h"

#include <exception>

namespace Vorbex::Template::DailyRewards {

using Services::MetaGame::DailyRewards::DailyRewardController;

void CustomDailyRewardClaimAllPopupComponent::Start() {
    DailyRewardPopupPromise::OnClick(ClaimAllButton, [self = Engine::Ref<CustomDailyRewardClaimAllPopupComponent>(this)] {
        DailyRewardController::ClaimAll(false).Done(
            [self](const DailyRewardController::ShopProductList&) {
                // The pop-up may be gone by the time the claim settles.
                if (self) self->_claimAllPromise.Close(*self);
            },
            [](const std::exception_ptr&) {});
    });
}

} // namespace Vorbex::Template::DailyRewards
