#pragma once

#include "engine/scene/Scene.h"

#include <string>
#include <string_view>

namespace Vorbex::Template::Achievements {

// The ready-made achievement screen, with both lists:
//
//   Achievements (CustomAchievementsContainerComponent)
//     Rows: one Achievement per achievement, in catalogue order
//       Achievement (CustomAchievementComponent, Button added when it starts): Name, RewardIcon (hidden until
//         it arrives), ProgressBar (ProgressBarComponent): Fill, Text ("progress / max")
//     Popup (CustomAchievementPopupComponent, hidden): Title, Description, RewardIcon, Close, Claim (Buttons)
//   Setters (CustomAchievementsSetterContainerComponent)
//     Rows: one AchievementSetter per achievement
//       AchievementSetter (CustomAchievementSetterComponent): Name, Value (InputField), Set (Button)
//
// The object templates wait under an inactive "Templates" root.
class AchievementsTemplateScene {
public:
    static constexpr std::string_view kName = "AchievementsTemplate";

    static void Register(std::string name = std::string(kName));
    static void Build(Engine::Scene& scene);
};

} // namespace Vorbex::Template::Achievements
