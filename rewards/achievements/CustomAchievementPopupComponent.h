#pragma once

#include "engine/promise/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/achievements/AchievementThreshold.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Vorbex::Template::Achievements {

// The claim pop-up of one threshold: its achievement's name, its description and its prize's icon, a close
// button and a claim button. Its own object is shown while it is open.
class CustomAchievementPopupComponent : public Engine::Behaviour {
public:
    using ThresholdPtr = std::shared_ptr<Services::MetaGame::Achievements::Model::AchievementThreshold>;

    static constexpr std::string_view kUserCancelled = "User Cancelled";

    // Wires the two buttons.
    void Start() override;
    // Opens on the threshold. The promise resolves once it is claimed and rejects with "User Cancelled" when the
    // pop-up is closed first. Without a threshold it opens with empty texts, no icon and nothing to claim.
    Engine::Promise<void> Show(const ThresholdPtr& achievementThreshold);

    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Text> Description;
    Engine::Ref<Engine::Image> RewardIcon;
    Engine::Ref<Engine::Button> CloseButton;
    Engine::Ref<Engine::Button> ClaimButton;
    ThresholdPtr AchievementThreshold;

private:
    void Close();
    // Only a complete threshold is claimed; a claim that fails leaves the pop-up open and is not reported.
    void Claim();

    std::optional<Engine::Promise<void>> _claimPromise;
    [[maybe_unused]] Engine::Ref<Engine::GameObject> _popup;
};

} // namespace Vorbex::Template::Achievements
