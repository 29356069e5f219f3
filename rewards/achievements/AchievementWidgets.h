#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/achievements/AchievementThreshold.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Template::Achievements {

// A missing text shows as the empty one; an unset label shows nothing.
void ShowText(const Engine::Ref<Engine::Text>& label, const std::optional<std::string>& text);

// The icon of a threshold's prize shown in `image` once it arrives; the image is hidden until then, and stays
// hidden without a threshold or prize. An icon that cannot be had is an info line of the engine's log. An icon
// that comes when `stillWanted` says no is dropped.
void ShowPrizeIcon(const std::shared_ptr<Services::MetaGame::Achievements::Model::AchievementThreshold>& threshold,
                   const Engine::Ref<Engine::Image>& image, std::function<bool()> stillWanted = {});

} // namespace Vorbex::Template::Achievements
