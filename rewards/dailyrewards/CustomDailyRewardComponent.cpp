/*
 * Fills one day's row from the day's state and lets the player claim it. Init sets the texts, asks
 * for name and icon, and then colours or hides the button by state; name and icon arrive later
 * through promises. Those callbacks hold references that they test before use, since the row may
 * be gone by then. A granted claim is written back to the shared day as well as to the button.
 */
#include "rewards/dailyrewards/CustomDailyRewardComponent.h"

#include "backend/application/ApplicationController.h"
#include "backend/media/Media.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/math/ColorUtility.h"
#include "engine/settings/Settings.h"
#include "engine/texture/Sprite.h"
#include "foundation/log/LogText.h"
#include "rewards/dailyrewards/DailyRewardController.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Template::DailyRewards {

namespace {

using Services::MetaGame::DailyRewards::DailyRewardController;
using Services::UI::Orlacon::LogText;
using STATE = Services::MetaGame::DailyRewards::Model::DailyRewardProduct::STATE;
using SpritePtr = std::shared_ptr<Engine::Sprite>;

// Does nothing without an object or without an image on it, so callers need no checks.
void Tint(const Engine::Ref<Engine::GameObject>& object, const Engine::Color& color) {
    if (!object) return;
    if (const auto image = object->GetComponent<Engine::Image>()) image->SetColor(color);
}

// Turns a colour such as "#20bf6b" into red 32, green 191 and blue 107.
Engine::Color Html(std::string_view text) {
    Engine::Color color;
    Engine::ColorUtility::TryParseHtmlString(text, color);
    return color;
}

// An unset button gives an empty reference, which Tint and Hide ignore.
Engine::Ref<Engine::GameObject> ObjectOf(const Engine::Ref<Engine::Button>& button) {
    return button ? Engine::Ref<Engine::GameObject>(button->GetGameObject()) : Engine::Ref<Engine::GameObject>();
}

void Hide(const Engine::Ref<Engine::GameObject>& object) {
    if (object) object->SetActive(false);
}

void LogInfo(const std::exception_ptr& error) { Engine::Log::Info(LogText::Of(error)); }

} // namespace

void CustomDailyRewardComponent::Init(const DayPtr& dailyRewardProduct, std::int32_t index) {
    // Runs first because ShowIcon and Claim read _dailyRewardProduct, which this class does not
    // assign itself.
    DailyRewardComponent::Init(dailyRewardProduct, index);
    // Asked for as the screen always has; the row uses nothing of it.
    Services::Nimbrel::ApplicationController::GetSelectedApplication(true).Done(
        [](const Services::Nimbrel::ApplicationController::ApplicationPtr&) {}, [](const std::exception_ptr&) {});
    if (Day) Day->SetText("Day " + std::to_string(index));
    // Without a day the row shows its number and nothing else.
    if (!dailyRewardProduct) return;
    const STATE state = dailyRewardProduct->State;
    const auto& product = dailyRewardProduct->Product;

    // The name of a day out of reach is hidden and not even asked for, so it cannot give the
    // reward away.
    if (state == STATE::UNAVAILABLE) {
        if (Name) Hide(Engine::Ref<Engine::GameObject>(Name->GetGameObject()));
    } else if (product) {
        // Captures the text field alone, as nothing else of the row is needed; a product without a
        // name gives an empty text.
        product->GetName(false).Done(
            [name = Name](const std::optional<std::string>& text) {
                if (name) name->SetText(text.value_or(std::string()));
            },
            LogInfo);
    }
    ShowIcon();

    switch (state) {
    // Only this state gets a listener, so a click on the grey button of a claimed day starts no
    // claim from here.
    case STATE::CLAIMABLE:
        Tint(ObjectOf(ClaimButton), Html(kClaimableColor));
        if (ClaimButton)
            ClaimButton->OnClick().AddListener([self = Engine::Ref<CustomDailyRewardComponent>(this)] {
                if (self) self->Claim();
            });
        break;
    case STATE::CLAIMED: Tint(ObjectOf(ClaimButton), Engine::Color::Grey()); break;
    case STATE::UNAVAILABLE: Hide(ObjectOf(ClaimButton)); break;
    // Here the whole row takes the colour, as the button is hidden.
    case STATE::MISSED:
        Tint(DailyRewardRow, Html(kMissedColor));
        Hide(ObjectOf(ClaimButton));
        break;
    }
}

void CustomDailyRewardComponent::ShowIcon() {
    const auto& product = _dailyRewardProduct->Product;
    if (!product) return;
    product->GetIcon(false).Done(
        [self = Engine::Ref<CustomDailyRewardComponent>(this)](const SpritePtr& icon) {
            // Both are tested again because the icon may arrive after the row or its day has gone.
            if (!self || !self->_dailyRewardProduct) return;
            const Engine::Ref<Engine::Image> image = self->RewardIcon;
            // Holds the image by value, so it still works for the second request, which may finish
            // after this callback has returned.
            const auto show = [image](const SpritePtr& sprite) {
                if (image) image->SetSprite(sprite);
            };
            // The state is read when the icon arrives, not when it was asked for, so a change in
            // between counts.
            if (self->_dailyRewardProduct->State != STATE::UNAVAILABLE) {
                show(icon);
                return;
            }
            // The reward stays a surprise until its day comes.
            Services::DevTools::Media::GetSprite(Engine::Settings::Get(kPlaceholderSetting), false).Done(show, LogInfo);
        },
        LogInfo);
}

void CustomDailyRewardComponent::Claim() {
    // Keeps the day that was clicked, so the grant marks that one even if the row is gone or shows
    // another by then.
    const auto day = _dailyRewardProduct;
    DailyRewardController::Claim(day).Done(
        [self = Engine::Ref<CustomDailyRewardComponent>(this), day](const DailyRewardController::ShopProductPtr&) {
            if (day) day->SetState(STATE::CLAIMED);
            // The same grey that Init gives a claimed day, so the row needs no new Init.
            if (self) Tint(ObjectOf(self->ClaimButton), Engine::Color::Grey());
        },
        [](const std::exception_ptr& error) { Engine::Log::Error(LogText::Of(error)); });
}

} // namespace Vorbex::Template::DailyRewards
