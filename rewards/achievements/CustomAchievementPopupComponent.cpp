/*
 * Shows one threshold and reports the outcome through a promise. Show opens the pop-up and creates
 * that promise; Claim resolves it after a successful claim, and Close rejects it if it is still
 * pending.
 */
#include "rewards/achievements/CustomAchievementPopupComponent.h"

#include "backend/metagame/CURRENCY.h"
#include "rewards/achievements/Achievement.h"
#include "rewards/achievements/AchievementWidgets.h"
#include "rewards/achievements/AchievementsController.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace Vorbex::Template::Achievements {

using Services::MetaGame::Achievements::AchievementsController;

namespace {

// False before the first Show, when there is no promise yet, and once the promise is settled, so
// callers never settle it twice.
bool Pending(const std::optional<Engine::Promise<void>>& promise) { return promise && promise->IsPending(); }

} // namespace

void CustomAchievementPopupComponent::Start() {
    const Engine::Ref<CustomAchievementPopupComponent> self(this);
    if (CloseButton) CloseButton->OnClick().AddListener([self] {
        if (self) self->Close();
    });
    if (ClaimButton) ClaimButton->OnClick().AddListener([self] {
        if (self) self->Claim();
    });
}

Engine::Promise<void> CustomAchievementPopupComponent::Show(const ThresholdPtr& achievementThreshold) {
    _claimPromise = Engine::Promise<void>();
    // Set before the icon is requested, since the icon's condition below compares against it.
    AchievementThreshold = achievementThreshold;
    // The threshold holds its achievement weakly; if that is gone, the title gets no text.
    const auto achievement = achievementThreshold ? achievementThreshold->Achievement.lock() : nullptr;
    ShowText(Title, achievement ? achievement->Name : std::nullopt);
    ShowText(Description, achievementThreshold ? achievementThreshold->Description : std::nullopt);
    const Engine::Ref<CustomAchievementPopupComponent> self(this);
    ShowPrizeIcon(achievementThreshold, RewardIcon,
                  [self, achievementThreshold] { return self && self->AchievementThreshold == achievementThreshold; });
    GetGameObject()->SetActive(true);
    return *_claimPromise;
}

void CustomAchievementPopupComponent::Close() {
    GetGameObject()->SetActive(false);
    if (Pending(_claimPromise)) _claimPromise->Reject(std::runtime_error(std::string(kUserCancelled)));
}

void CustomAchievementPopupComponent::Claim() {
    // An incomplete threshold makes the click do nothing: the pop-up stays open and the promise
    // pending.
    if (!AchievementThreshold || !AchievementThreshold->IsComplete()) return;
    const auto achievement = AchievementThreshold->Achievement.lock();
    if (!achievement || !achievement->Id) return;
    const Engine::Ref<CustomAchievementPopupComponent> self(this);
    // The controller is given the achievement's id, not the threshold, and picks the threshold to
    // claim itself.
    AchievementsController::ClaimReward(*achievement->Id, Services::MetaGame::Shop::CURRENCY::NONE)
        .Done(
            [self](const AchievementsController::RewardPtr&) {
                if (!self) return;
                self->GetGameObject()->SetActive(false);
                // The player may have closed the pop-up while the claim was running, in which case
                // the promise is already rejected.
                if (Pending(self->_claimPromise)) self->_claimPromise->Resolve();
            },
            [](const std::exception_ptr&) {});
}

} // namespace Vorbex::Template::Achievements
