/*
 * Fills one achievement row and links its click to the claim pop-up. Init stores the achievement
 * and the pop-up, then shows the next threshold; Start attaches the click listener, which later
 * uses what Init stored.
 */
#include "rewards/achievements/CustomAchievementComponent.h"

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "foundation/log/LogText.h"
#include "foundation/ui/ProgressBarComponent.h"
#include "rewards/achievements/Achievement.h"
#include "rewards/achievements/AchievementWidgets.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace Vorbex::Template::Achievements {

void CustomAchievementComponent::Init(const AchievementPtr& achievement,
                                      const Engine::Ref<CustomAchievementPopupComponent>& achievementPopupComponent) {
    AchievementComponent::Init(achievement);
    _achievementPopupComponent = achievementPopupComponent;
    // A null achievement and one without a next threshold both end up as null here, which hides
    // the bar below.
    const auto threshold = achievement ? achievement->GetNextThreshold() : nullptr;
    ShowText(Name, achievement ? achievement->Name : std::nullopt);
    if (ProgressBar) {
        ProgressBar->SetActive(threshold != nullptr);
        const auto bar = ProgressBar->GetComponent<Services::UI::Plexa::ProgressBarComponent>();
        if (bar && threshold) bar->Init(threshold);
    }
    ShowPrizeIcon(threshold, RewardIcon);
}

void CustomAchievementComponent::Start() {
    auto button = GetComponent<Engine::Button>();
    if (!button) button = GetGameObject()->AddComponent<Engine::Button>();
    const Engine::Ref<CustomAchievementComponent> self(this);
    // The listener can outlive the row, so the reference is tested at each click.
    button->OnClick().AddListener([self] {
        if (self) self->OpenPopup();
    });
}

void CustomAchievementComponent::OpenPopup() const {
    if (!_achievementPopupComponent) throw std::runtime_error(std::string(kNoPopup));
    // The threshold is asked for again at the click instead of being kept from Init, so the pop-up
    // gets the one that is next by then. Closing the pop-up unclaimed rejects the promise and so
    // lands in the error handler.
    _achievementPopupComponent->Show(Achievement() ? Achievement()->GetNextThreshold() : nullptr)
        .Done([] { Engine::Log::Info("Calimed reward"); },
              [](const std::exception_ptr& error) { Engine::Log::Info(Services::UI::Orlacon::LogText::Of(error)); });
}

} // namespace Vorbex::Template::Achievements
