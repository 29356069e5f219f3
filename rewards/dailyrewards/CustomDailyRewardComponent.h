#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/dailyrewards/DailyRewardComponent.h"

#include <cstdint>
#include <string_view>

namespace Vorbex::Template::DailyRewards {

// One day of the ready-made screen: "Day " and its number, the reward's name and icon (a question mark while the
// day is out of reach), and a claim button coloured by the day's state. A refused claim is an error line.
class CustomDailyRewardComponent : public Services::MetaGame::DailyRewards::Plexa::DailyRewardComponent {
public:
    // The address of the question-mark picture, read from its local copy.
    static constexpr std::string_view kPlaceholderSetting = "daily-reward-placeholder-url";
    static constexpr std::string_view kClaimableColor = "#20bf6b";
    static constexpr std::string_view kMissedColor = "#b33939";

    void Init(const DayPtr& dailyRewardProduct, std::int32_t index) override;

    Engine::Ref<Engine::Text> Day;
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Image> RewardIcon;
    Engine::Ref<Engine::Button> ClaimButton;
    Engine::Ref<Engine::GameObject> DailyRewardRow;

private:
    void ShowIcon();
    void Claim();
};

} // namespace Vorbex::Template::DailyRewards
