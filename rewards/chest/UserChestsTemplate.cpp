/*
 * Shows one owned chest and keeps its countdown current. Init fetches the selected application
 * first, because the prices need it, then picks the closed or the activated view from the chest's
 * state. The activated view starts a repeating sequence that recomputes the time left from the
 * chest on each tick, so a late tick causes no drift. Opening and claiming go through the offline
 * controller, and both end in LogOpened, which hides the row.
 */
#include "rewards/chest/UserChestsTemplate.h"

#include "backend/application/ApplicationController.h"
#include "engine/log/Log.h"
#include "engine/texture/Sprite.h"
#include "foundation/sequence/Seconds.h"
#include "rewards/chest/ChestControllerOffline.h"
#include "rewards/chest/ChestLogLines.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <stdexcept>

namespace Dovix::Template::Chests::UserChests {

namespace {

using Vorbex::Services::DevTools::Seconds;
using Vorbex::Services::DevTools::Sequence;
using Vorbex::Services::MetaGame::Chest::ChestControllerOffline;
using Vorbex::Services::MetaGame::Chest::UserChest;
using Vorbex::Services::MetaGame::Chest::Plexa::ChestLogLines;
using Vorbex::Services::Nimbrel::ApplicationController;

// A span cut into clock parts: hours from 0 to 23, minutes and seconds from 0 to 59.
struct Parts {
    long long hours;
    long long minutes;
    long long seconds;
};

// The span's hours part (whole days dropped), minutes and seconds.
Parts PartsOf(std::chrono::milliseconds span) {
    // A negative span counts as 0, and the division drops the milliseconds short of a full second.
    const long long total = std::max<long long>(0, span.count()) / 1000;
    // 93784000 ms is 93784 s, or 26 h 3 min 4 s: the hours become 26 % 24 = 2, the minutes 1563 %
    // 60 = 3 and the seconds 4.
    return {(total / 3600) % 24, (total / 60) % 60, total % 60};
}

void SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) button->GetGameObject()->SetActive(shown);
}

// The cast drops fractions of a millisecond, so 0.5 left already counts as over.
std::chrono::milliseconds Remaining(const UserChest& chest) {
    return std::chrono::milliseconds(static_cast<long long>(chest.GetTimeRemaining()));
}

} // namespace

std::string FreeWaitText(std::chrono::milliseconds span) {
    const Parts parts = PartsOf(span);
    // PartsOf keeps each part to two digits, so the text takes 7 characters, as in "02h:03m".
    char text[32];
    std::snprintf(text, sizeof text, "%02lldh:%02lldm", parts.hours, parts.minutes);
    return text;
}

std::string CountdownText(std::chrono::milliseconds span) {
    const Parts parts = PartsOf(span);
    char text[48];
    std::snprintf(text, sizeof text, "%02lldh:%02lldm:%02llds", parts.hours, parts.minutes, parts.seconds);
    return std::string("Need to wait : ") + text;
}

// Leaves _sequence empty on purpose: with a shared one, stopping the countdown of one component
// would stop the other's too.
CustomChestComponent::CustomChestComponent(const CustomChestComponent& other)
    : ChestComponent(other), icon(other.icon), nbTimeRemaining(other.nbTimeRemaining), openButton(other.openButton),
      nbCurrencyToOpen(other.nbCurrencyToOpen), activationButton(other.activationButton),
      nbTimeBeforeUnlockFree(other.nbTimeBeforeUnlockFree), claimButton(other.claimButton),
      accelerateButton(other.accelerateButton), _application(other._application) {}

void CustomChestComponent::Init(const UserChestPtr& chest) {
    ChestComponent::Init(chest);
    const Engine::Ref<CustomChestComponent> self(this);
    ApplicationController::GetSelectedApplication(false)
        .Then([self, chest](const ApplicationController::ApplicationPtr& application) {
            // The component may be gone when the application arrives. The chest is tested because
            // both views use _userChest without a check of their own.
            if (!self || !chest) return;
            // Must come before the views, since ShowPrice hands _application to the price method.
            self->_application = application;
            if (chest->IsActivated()) self->ShowActivated();
            else self->ShowClosed();
            // The sprite callback needs only the image, so it holds that and not the component. A
            // failed icon is logged and leaves the view as it is.
            const Engine::Ref<Engine::Image> image = self->icon;
            chest->GetIcon().Done(
                [image](const std::shared_ptr<Engine::Sprite>& sprite) {
                    if (image) image->SetSprite(sprite);
                },
                [](const std::exception_ptr& error) { ChestLogLines::Error(error); });
        })
        .Done([] {}, [](const std::exception_ptr& error) { ChestLogLines::Error(error); });
}

// The caller passes the UserChest method that gives the price, so opening and accelerating share
// one text field and one error path.
void CustomChestComponent::ShowPrice(double (UserChest::*price)(
    const std::shared_ptr<Vorbex::Services::Nimbrel::Application>&) const) {
    if (!nbCurrencyToOpen || !_userChest) return;
    try {
        // The price is already a whole number; the cast keeps std::to_string from writing 3 as
        // "3.000000".
        nbCurrencyToOpen->SetText(std::to_string(static_cast<long long>(((*_userChest).*price)(_application))));
    } catch (...) {
        // A module that cannot price the chest leaves no price.
        nbCurrencyToOpen->SetText("");
        ChestLogLines::Error(std::current_exception());
    }
}

// Fills in texts only; the buttons stay as they were set up. The wait shown is the product's full
// ActivationTime, as the countdown has not begun.
void CustomChestComponent::ShowClosed() {
    if (nbTimeBeforeUnlockFree) nbTimeBeforeUnlockFree->SetText(FreeWaitText(_userChest->GetTimeBeforeUnlockFree()));
    ShowPrice(&UserChest::GetNbCurrencyToOpen);
}

void CustomChestComponent::ShowActivated() {
    const auto remaining = Remaining(*_userChest);
    if (nbTimeRemaining) nbTimeRemaining->GetGameObject()->SetActive(true);
    SetShown(openButton, true);
    // Time over offers the claim, time left offers the acceleration with its price.
    if (remaining.count() <= 0) {
        SetShown(claimButton, true);
    } else {
        SetShown(accelerateButton, true);
        ShowPrice(&UserChest::GetNbCurrencyToAccelerate);
    }
    if (nbTimeRemaining) nbTimeRemaining->SetText(CountdownText(remaining));
    // A new activation restarts the countdown: one sequence ticks at a time.
    if (_sequence) _sequence->StopNow();
    _sequence = Sequence::Create();
    const Engine::Ref<CustomChestComponent> self(this);
    // The sequence can outlast the component, so the action holds a reference it can test.
    _sequence->AddAction([self] {
        if (self) self->UpdateCountdown();
    });
    _sequence->AddRealTimeDelay(1.0f);
    // The repeat count is only a ceiling, about 68 years at one second a round. The real end is
    // StopNow, from UpdateCountdown at zero or from OnDisable. If the time is already over, the
    // first round stops the sequence and hides openButton.
    _sequence->RunRepeat(std::numeric_limits<std::int32_t>::max(), Seconds(0), Seconds(0));
    SetShown(activationButton, false);
}

void CustomChestComponent::UpdateCountdown() {
    if (!_userChest) return;
    const auto remaining = Remaining(*_userChest);
    // The last tick: it stops the sequence and leaves the claim as the only button shown, with the
    // price at 0.
    if (remaining.count() <= 0) {
        if (_sequence) _sequence->StopNow();
        SetShown(claimButton, true);
        if (nbTimeRemaining) nbTimeRemaining->SetText(CountdownText(std::chrono::milliseconds(0)));
        if (nbCurrencyToOpen) nbCurrencyToOpen->SetText("0");
        SetShown(openButton, false);
        SetShown(accelerateButton, false);
        SetShown(activationButton, false);
        return;
    }
    if (nbTimeRemaining) nbTimeRemaining->SetText(CountdownText(remaining));
    // The price falls with the time left: at 60000 per unit, 61000 left costs 2 and 60000 left
    // costs 1.
    ShowPrice(&UserChest::GetNbCurrencyToAccelerate);
}

void CustomChestComponent::ActivateChest() {
    ChestComponent::ActivateChest();
    // The view changes only if the base call really left the chest activated.
    if (_userChest && _userChest->IsActivated()) ShowActivated();
}

// The common end of a paid opening and a claim: logs the grants, then hides the row, whose chest
// has been used up.
void CustomChestComponent::LogOpened(const std::string& firstLine,
                                     const std::vector<std::shared_ptr<Vorbex::Services::MetaGame::Chest::OpenChest>>& opened) {
    Engine::Log::Info(firstLine);
    ChestLogLines::Offers(opened, "Offered product : ", false);
    GetGameObject()->SetActive(false);
}

void CustomChestComponent::OpenChest() {
    const Engine::Ref<CustomChestComponent> self(this);
    // The result comes later, so self is tested again there. A refusal is only logged and the row
    // stays visible.
    ChestControllerOffline::OpenWithCurrency(_userChest)
        .Done(
            [self](const ChestControllerOffline::OpenChestList& opened) {
                if (self) self->LogOpened("YEAHH ! Open chest with currency", opened);
            },
            [](const std::exception_ptr& error) { ChestLogLines::Error(error); });
}

void CustomChestComponent::ClaimChest() {
    const Engine::Ref<CustomChestComponent> self(this);
    ChestControllerOffline::ClaimOne(_userChest)
        .Done(
            [self](const ChestControllerOffline::OpenChestList& opened) {
                if (self) self->LogOpened("YEAHH ! Open chest with Claim method", opened);
            },
            [](const std::exception_ptr& error) { ChestLogLines::Error(error); });
}

void CustomChestComponent::OnDisable() {
    // A disabled row must not go on ticking; ShowActivated builds a new sequence when it next
    // runs.
    if (_sequence) _sequence->StopNow();
}

void CustomUserChestsContainerComponent::InitChest(const UserChestPtr& chest) {
    // Each chest gets a component of its own, so one row's texts and countdown do not touch
    // another's.
    CreateCopy<CustomChestComponent>(kNoComponent)->Init(chest);
}

} // namespace Dovix::Template::Chests::UserChests
