/*
 * Fills the text and the prize icon of achievement widgets. The icon arrives later through a
 * promise, so its callback checks again whether the result still has a place to go.
 */
#include "rewards/achievements/AchievementWidgets.h"

#include "engine/log/Log.h"
#include "engine/texture/Sprite.h"
#include "foundation/log/LogText.h"
#include "shop/scene/ShopSceneObjects.h"

#include <exception>
#include <utility>

namespace Vorbex::Template::Achievements {

using Services::MetaGame::Shop::ShopSceneObjects;

void ShowText(const Engine::Ref<Engine::Text>& label, const std::optional<std::string>& text) {
    if (label) label->SetText(text.value_or(std::string()));
}

void ShowPrizeIcon(const std::shared_ptr<Services::MetaGame::Achievements::Model::AchievementThreshold>& threshold,
                   const Engine::Ref<Engine::Image>& image, std::function<bool()> stillWanted) {
    // Hidden first, so a reused image does not show the previous prize while the new icon loads.
    ShopSceneObjects::SetActive(image, false);
    if (!threshold || !threshold->Prize) return;
    threshold->Prize->GetIcon(false).Done(
        [image, stillWanted = std::move(stillWanted)](const std::shared_ptr<Engine::Sprite>& sprite) {
            // The image may be destroyed before the icon comes; an empty stillWanted counts as
            // yes.
            if (!image || (stillWanted && !stillWanted())) return;
            image->SetSprite(sprite);
            ShopSceneObjects::SetActive(image, true);
        },
        [](const std::exception_ptr& error) { Engine::Log::Info(Services::UI::Orlacon::LogText::Of(error)); });
}

} // namespace Vorbex::Template::Achievements
