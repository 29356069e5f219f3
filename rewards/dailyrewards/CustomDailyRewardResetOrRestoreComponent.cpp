/*
 * Connects two buttons to two pop-ups: a click shows the chosen one, and when its promise
 * resolves, this choice closes its own.
 */
#include "rewards/dailyrewards/CustomDailyRewardResetOrRestoreComponent.h"

#include <exception>

namespace Vorbex::Template::DailyRewards {

// Works for either pop-up type, as it needs only a Show that returns a promise. With no pop-up
// set, the click does nothing.
template <class Popup>
void CustomDailyRewardResetOrRestoreComponent::CloseAfter(const Engine::Ref<Popup>& popup) {
    if (!popup) return;
    popup->Show().Done(
        [self = Engine::Ref<CustomDailyRewardResetOrRestoreComponent>(this)] {
            if (self) self->_promise.Close(*self);
        },
        // Cancelled: the choice stays open.
        [](const std::exception_ptr&) {});
}

void CustomDailyRewardResetOrRestoreComponent::Start() {
    const Engine::Ref<CustomDailyRewardResetOrRestoreComponent> self(this);
    DailyRewardPopupPromise::OnClick(ResetButton, [self] {
        if (self) self->CloseAfter(self->ResetPopup);
    });
    DailyRewardPopupPromise::OnClick(RestoreButton, [self] {
        if (self) self->CloseAfter(self->RestorePopup);
    });
}

} // namespace Vorbex::Template::DailyRewards
