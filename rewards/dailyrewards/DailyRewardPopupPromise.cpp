/*
 * Shows and hides a pop-up's object and settles the promise Show handed out. Close and Cancel hide
 * the object before they settle, so it has already been set inactive when the promise resolves or
 * rejects.
 */
#include "rewards/dailyrewards/DailyRewardPopupPromise.h"

#include "engine/scene/GameObject.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Vorbex::Template::DailyRewards {

Engine::Promise<void> DailyRewardPopupPromise::Show(Engine::Component& popup) {
    const Engine::Promise<void> promise;
    pending_ = promise;
    popup.GetGameObject()->SetActive(true);
    return promise;
}

void DailyRewardPopupPromise::Close(Engine::Component& popup) {
    popup.GetGameObject()->SetActive(false);
    // The settled promise stays in pending_, so IsPending is what stops a second Close, or a
    // Cancel after a Close, from settling it again.
    if (pending_ && pending_->IsPending()) pending_->Resolve();
}

void DailyRewardPopupPromise::Cancel(Engine::Component& popup) {
    popup.GetGameObject()->SetActive(false);
    if (pending_ && pending_->IsPending()) pending_->Reject(std::runtime_error(std::string(kUserCancelled)));
}

void DailyRewardPopupPromise::OnClick(const Engine::Ref<Engine::Button>& button, std::function<void()> handler) {
    if (button) button->OnClick().AddListener(std::move(handler));
}

} // namespace Vorbex::Template::DailyRewards
