/*
 * Wires the reset pop-up's two buttons: ResetButton runs DailyRewardController::Reset and closes
 * the pop-up once that succeeds, while CancelButton cancels the promise that Show handed out.
 */
#include "rewards/dailyrewards/CustomDailyRewardResetPopupComponent.h"

#include "rewards/dailyrewards/DailyRewardController.h"

#include <exception>

namespace Vorbex::Template::DailyRewards {

using Services::MetaGame::DailyRewards::DailyRewardController;

void CustomDailyRewardResetPopupComponent::Start() {
    const Engine::Ref<CustomDailyRewardResetPopupComponent> self(this);
    DailyRewardPopupPromise::OnClick(CancelButton, [self] {
        if (self) self->_resetPromise.Cancel(*self);
    });
    DailyRewardPopupPromise::OnClick(ResetButton, [self] {
        DailyRewardController::Reset().Done(
            [self](const DailyRewardController::ResetPtr&) {
                // The reset answers later, when the pop-up may be gone.
                if (self) self->_resetPromise.Close(*self);
            },
            [](const std::exception_ptr&) {});
    });
}

} // namespace Vorbex::Template::DailyRewards
