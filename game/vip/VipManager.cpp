/*
 * Keeps the VIP meter: a saved progress and ready flag in DataSave, and a shown progress that
 * Update copies to the texts and sliders. AddProgress changes only the saved side and Earn only
 * the shown one, so a grant needs both calls with the same amount. AddVipProgress does that inside
 * the panel's flow: show, count up, perhaps offer a boost for an ad, then wait for the continue
 * click. Awake loads the boost value that Init puts on screen, so Init belongs after it.
 */
#include "game/vip/VipManager.h"

#include "backend/save/DataSave.h"
#include "engine/log/Log.h"
#include "engine/scene/Time.h"
#include "foundation/extensions/SingleText.h"
#include "game/ads/AdsController.h"
#include "game/haptics/FeedbackHapticHandler.h"
#include "game/utils/AssetFields.h"

#include <algorithm>
#include <string>

namespace Tirvane::Vip {

namespace {

using Vorbex::Services::CustomUserData::DataSave;

std::string PercentText(std::int32_t value) { return "+ " + std::to_string(value) + "%"; }

} // namespace

void VipManager::Awake() {
    const auto object = Utils::LoadAssetObject(kSettingsPath);
    if (!object) return;
    // A key missing from the asset leaves its field at the value it already had.
    if (object->Has("_boostValue")) _boostValue = object->Get("_boostValue")->AsInt();
    if (object->Has("_delayBeforeSliding")) _delayBeforeSliding = object->Get("_delayBeforeSliding")->AsFloat();
    if (object->Has("_duration")) _duration = object->Get("_duration")->AsFloat();
    if (object->Has("_debugEarnValue")) _debugEarnValue = object->Get("_debugEarnValue")->AsInt();
}

bool VipManager::IsVipReady() { return DataSave::Get<bool>(kIsVipReadyKey, false); }
void VipManager::SetIsVipReady(bool value) { DataSave::Set<bool>(kIsVipReadyKey, value); }
std::int32_t VipManager::CurrentVipProgress() { return DataSave::Get<std::int32_t>(kCurrentVipProgressKey, 0); }
void VipManager::SetCurrentVipProgress(std::int32_t value) { DataSave::Set<std::int32_t>(kCurrentVipProgressKey, value); }

void VipManager::Init() {
    Engine::Log::Info(std::string("IsVipReady : ") + (IsVipReady() ? "True" : "False"));
    // The meter starts at the saved progress at once, without a count-up.
    _shownVipProgress = static_cast<float>(CurrentVipProgress());
    if (_boostValueField) _boostValueField->SetText(PercentText(_boostValue));
}

void VipManager::Hide() {
    if (_sideBarAnimator) _sideBarAnimator->SetBool("show", false);
}

void VipManager::ShowIf() {
    if (_sideBarAnimator) _sideBarAnimator->SetBool("show", !IsVipReady());
}

void VipManager::AddProgress(std::int32_t earned_xp) {
    // In 64 bits, so a large grant cannot overflow the sum.
    const std::int64_t sum = static_cast<std::int64_t>(CurrentVipProgress()) + earned_xp;
    // The flag is rewritten by every grant and the remainder carries over: 90 plus 25 makes 115,
    // which sets the flag and saves 15, while 40 plus 25 clears it and saves 65.
    SetIsVipReady(sum >= MAX_VALUE);
    SetCurrentVipProgress(static_cast<std::int32_t>(sum % MAX_VALUE));
}

Engine::Routine VipManager::AddVipProgress(std::int32_t value, bool offer_more) {
    return PanelSteps(Engine::Ref<VipManager>(this), value, offer_more);
}

// Static with the Ref taken by value, so the coroutine frame holds its own handle to the manager
// while suspended.
Engine::Routine VipManager::PanelSteps(Engine::Ref<VipManager> self, std::int32_t value, bool offer_more) {
    if (self->_valuePerRingField) self->_valuePerRingField->SetText(PercentText(value));
    self->_mainAnimator->SetTrigger("show");
    co_await Engine::WaitForSeconds(self->_delayBeforeSliding);

    // Saved before the count-up starts, so the grant is already stored if the routine stops
    // midway.
    self->AddProgress(value);
    // Named, so no owner sits in a temporary of the co_await expression.
    Engine::Routine countUp = self->Earn(value);
    co_await countUp;

    // No boost is offered once this grant has earned the VIP: a further AddProgress that stays
    // below MAX_VALUE would clear the flag again.
    if (offer_more && !IsVipReady()) {
        self->_mainAnimator->SetTrigger("show_boost");
        const auto buy = self->_buyVipBoostClickEvent;
        const auto skip = self->_skipVipBoostClickEvent;
        buy->InitClick();
        skip->InitClick();
        while (!buy->Clicked && !skip->Clicked) co_await Engine::NextFrame{};
        // Skip wins when both buttons have been clicked by this check, and it closes the panel
        // without the continue step.
        if (skip->Clicked) {
            self->_mainAnimator->SetTrigger("hide");
            co_return;
        }

        Engine::Routine ad = self->_adsController->ShowRewarded("boost_vip");
        co_await ad;
        // A reward may still be on its way; a failed ad leaves the player the skip button.
        while (!self->_adsController->LastRewardedSuccess() && !skip->Clicked) co_await Engine::NextFrame{};
        // Success is tested on its own, so a skip clicked while the reward arrives does not cost
        // the player the boost.
        if (self->_adsController->LastRewardedSuccess()) {
            self->AddProgress(self->_boostValue);
            Engine::Routine boost = self->Earn(self->_boostValue);
            co_await boost;
        }
    }

    self->_mainAnimator->SetTrigger("show_continue");
    Engine::Routine click = Ui::ClickEvent::WaitForClick(self->_continueClickEvent);
    co_await click;
    self->_mainAnimator->SetTrigger("hide");
}

Engine::Routine VipManager::Earn(std::int32_t earned_xp) { return CountUp(Engine::Ref<VipManager>(this), earned_xp); }

Engine::Routine VipManager::CountUp(Engine::Ref<VipManager> self, std::int32_t amount) {
    using Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticHandler;
    using Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticType;

    self->_elapsed = 0.0f;
    float previousRatio = 0.0f;
    const float value = static_cast<float>(amount);
    while (self->_elapsed < self->_duration) {
        self->_elapsed = std::min(self->_elapsed + Engine::Time::DeltaTime(), self->_duration);
        const float ratio = self->_elapsed / self->_duration;
        // Adds only this frame's share, so the steps sum to the amount: 20 at ratios 0.25 and then
        // 0.5 adds 5 each time.
        self->_shownVipProgress += ratio * value - previousRatio * value;
        // Wraps as the saved remainder does: 90 plus 25 climbs to 100, drops back by 100 and ends
        // near 15.
        if (self->_shownVipProgress >= static_cast<float>(MAX_VALUE)) self->_shownVipProgress -= MAX_VALUE;
        previousRatio = ratio;
        FeedbackHapticHandler::Trigger(FeedbackHapticType::ImpactLight);
        co_await Engine::NextFrame{};
    }
}

// Only the flag goes; the saved progress toward the next VIP stays.
void VipManager::LoseVip() { SetIsVipReady(false); }

void VipManager::TESTEarn() { StartCoroutine(AddVipProgress(_debugEarnValue, true)); }

void VipManager::Update() {
    using Vorbex::Tools::Extensions::SingleText;
    const std::string progress = SingleText::ToWholeText(_shownVipProgress) + "%";
    for (const auto& field : _progressField) {
        if (field) field->SetText(progress);
    }
    for (const auto& slider : _progressSlider) {
        if (slider) slider->SetValue(_shownVipProgress / static_cast<float>(MAX_VALUE));
    }
    const bool available = _adsController && _adsController->IsRewardedAvailable();
    for (const auto& button : _rwdBttns) {
        if (button) button->SetBool("available", available);
    }
}

} // namespace Tirvane::Vip
