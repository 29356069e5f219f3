#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/achievements/AchievementComponent.h"
#include "rewards/achievements/CustomAchievementPopupComponent.h"

#include <memory>
#include <string_view>

namespace Vorbex::Template::Achievements {

// One achievement's row: its name, a bar towards its next threshold and that threshold's prize icon. A click on
// the row opens the claim pop-up on that threshold. An achievement without thresholds shows its name alone: the
// bar's object is hidden and no icon comes.
class CustomAchievementComponent : public Services::MetaGame::Achievements::Plexa::AchievementComponent {
public:
    using AchievementPtr = std::shared_ptr<Services::MetaGame::Achievements::Model::Achievement>;

    static constexpr std::string_view kNoPopup =
        "The AchievementPopupComponent was not found on the popup game object";

    using AchievementComponent::Init;
    void Init(const AchievementPtr& achievement,
              const Engine::Ref<CustomAchievementPopupComponent>& achievementPopupComponent);
    // Takes the button of its own object, adding one when there is none. A click without a pop-up throws kNoPopup;
    // the pop-up's outcome is an info line of the engine's log: "Calimed reward", or the error.
    void Start() override;

    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::GameObject> ProgressBar;
    Engine::Ref<Engine::Image> RewardIcon;

private:
    void OpenPopup() const;

    Engine::Ref<CustomAchievementPopupComponent> _achievementPopupComponent;
};

} // namespace Vorbex::Template::Achievements
