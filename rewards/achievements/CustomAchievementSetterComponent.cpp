/*
 * Turns the text typed beside an achievement into a number and sends it as the player's value.
 * Init stores the achievement and shows its name, Start ties the button to Send, and Send runs the
 * text through ReadValue before it calls the controller. A press while no achievement, or one
 * without an id, is stored ends before the text is even read.
 */
#include "rewards/achievements/CustomAchievementSetterComponent.h"

#include "engine/log/Log.h"
#include "foundation/errors/FormatError.h"
#include "foundation/errors/OverflowError.h"
#include "foundation/log/LogText.h"
#include "rewards/achievements/AchievementWidgets.h"
#include "rewards/achievements/AchievementsController.h"

#include <cctype>
#include <charconv>
#include <exception>
#include <string>
#include <system_error>

namespace Vorbex::Template::Achievements {

using Services::MetaGame::Achievements::AchievementsController;

void CustomAchievementSetterComponent::Init(const AchievementPtr& achievement) {
    _achievement = achievement;
    ShowText(Name, achievement ? achievement->Name : std::nullopt);
}

void CustomAchievementSetterComponent::Start() {
    if (!SetButton) return;
    const Engine::Ref<CustomAchievementSetterComponent> self(this);
    // The Ref is tested at the click, so Send runs just while it still refers to this component.
    SetButton->OnClick().AddListener([self] {
        if (self) self->Send();
    });
}

std::int32_t CustomAchievementSetterComponent::ReadValue(std::string_view typed) {
    // std::isspace takes a value in the unsigned char range; a negative plain char would be
    // undefined behaviour.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!typed.empty() && space(typed.front())) typed.remove_prefix(1);
    while (!typed.empty() && space(typed.back())) typed.remove_suffix(1);
    // from_chars takes a minus but no plus.
    if (typed.size() > 1 && typed.front() == '+' && typed[1] != '-') typed.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
    if (error == std::errc::result_out_of_range) throw OverflowError();
    // The whole text must be consumed: "12a" parses as 12 but stops early and fails here, as does
    // "+-5", which kept its plus.
    if (typed.empty() || error != std::errc() || end != typed.data() + typed.size()) throw FormatError();
    return value;
}

void CustomAchievementSetterComponent::Send() const {
    if (!_achievement || !_achievement->Id) return;
    const std::int32_t value = ReadValue(ValueField ? ValueField->GetText() : std::string());
    AchievementsController::SetUserValue(*_achievement->Id, value)
        .Done(
            [](bool gotReward) {
                Engine::Log::Info("Got reward : " + Services::UI::Orlacon::LogText::Of(gotReward));
            },
            [](const std::exception_ptr&) {});
}

} // namespace Vorbex::Template::Achievements
