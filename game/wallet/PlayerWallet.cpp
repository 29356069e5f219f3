/*
 * Keeps the player's money, shop experience and level in the save, and a second, shown set of
 * values for the screen. Earn settles the saved values first, level-ups included, then a coroutine
 * walks the shown ones up to them over _duration, pausing for unlock popups. Update only prints
 * the shown values. Init must copy saved to shown before the first earning, because the count-up
 * adds to whatever experience is shown.
 */
#include "game/wallet/PlayerWallet.h"

#include "backend/save/DataSave.h"
#include "engine/scene/Time.h"
#include "foundation/extensions/SingleText.h"
#include "foundation/json/JSONNumberFormat.h"
#include "game/haptics/FeedbackHapticHandler.h"
#include "game/ringbook/RingOrderManager.h"
#include "game/ui/LevelUpPopup.h"
#include "game/ui/NecklaceUnlockPopup.h"
#include "game/upgrades/PhaseUpgradeManager.h"
#include "game/utils/AssetFields.h"

#include <algorithm>
#include <array>

namespace Tirvane {

namespace {

using Vorbex::Services::CustomUserData::DataSave;

// Experience needed to leave each level, indexed by level: 85 leaves level 0, 11781 leaves level
// 24.
constexpr std::array<std::int32_t, 25> kXpTable{85,   270,  437,  716,  1058, 1287, 1723, 1983, 2512,
                                                2803, 3426, 3748, 4070, 4818, 5171, 5525, 6397, 6782,
                                                7167, 8164, 8580, 8996, 10118, 10565, 11781};

// Money and experience saturate rather than wrap.
std::int32_t Saturated(std::int64_t value) {
    // The sum or difference of two 32-bit values is exact in a double, so the detour loses nothing
    // before the clamp.
    return Vorbex::Libs::JSON::SaturatingCast<std::int32_t>(static_cast<double>(value));
}

} // namespace

void PlayerWallet::Awake() {
    // Each key is optional: a missing asset or key leaves the field as it was.
    const auto object = Utils::LoadAssetObject(kSettingsPath);
    if (!object) return;
    if (object->Has("_duration")) _duration = object->Get("_duration")->AsFloat();
    if (object->Has("_testToEarn")) _testToEarn = object->Get("_testToEarn")->AsInt();
    if (object->Has("cashToAdd")) cashToAdd = object->Get("cashToAdd")->AsInt();
}

// These accessors keep no copy in the wallet: each read asks DataSave, with the second argument as
// the value for a key not yet saved.
std::int32_t PlayerWallet::CurrentPlayerMoney() const { return DataSave::Get<std::int32_t>(kMoneyKey, 0); }
void PlayerWallet::SetCurrentPlayerMoney(std::int32_t value) { DataSave::Set<std::int32_t>(kMoneyKey, value); }
std::int32_t PlayerWallet::CurrentShopXp() const { return DataSave::Get<std::int32_t>(kXpKey, 0); }
void PlayerWallet::SetCurrentShopXp(std::int32_t value) { DataSave::Set<std::int32_t>(kXpKey, value); }
std::int32_t PlayerWallet::CurrentShopLevel() const { return DataSave::Get<std::int32_t>(kLevelKey, 0); }
void PlayerWallet::SetCurrentShopLevel(std::int32_t value) { DataSave::Set<std::int32_t>(kLevelKey, value); }
bool PlayerWallet::UnlockedNecklace() const { return DataSave::Get<bool>(kNecklaceKey, false); }
void PlayerWallet::SetUnlockedNecklace(bool value) { DataSave::Set<bool>(kNecklaceKey, value); }

void PlayerWallet::Init() {
    _shownShopXp = static_cast<float>(CurrentShopXp());
    _shownShopMoney = static_cast<float>(CurrentPlayerMoney());
    _shownShopLevel = CurrentShopLevel();
}

std::int32_t PlayerWallet::GetXpToNextLevel(std::int32_t current_level) {
    // The unsigned cast turns a negative level into a huge one, so a single comparison guards both
    // ends of the table.
    const auto unsignedLevel = static_cast<std::uint32_t>(current_level);
    if (unsignedLevel < kXpTable.size()) return kXpTable[unsignedLevel];
    // Continues the table by 1000 a level: level 24 would give its last entry, 11781, and level 25
    // gives 12781. The product is taken in 64 bits so a large level cannot overflow.
    return Saturated(static_cast<std::int64_t>(current_level) * 1000 - 12219);
}

Engine::Routine PlayerWallet::Earn(std::int32_t value) { return EarnSteps(Engine::Ref<PlayerWallet>(this), value); }

// Static with the owner passed as a Ref: a coroutine's frame copies its parameters, so the Ref
// stays valid across suspensions.
Engine::Routine PlayerWallet::EarnSteps(Engine::Ref<PlayerWallet> self, std::int32_t value) {
    // The whole reward is saved before the count-up begins, so stopping the animation midway costs
    // the player nothing.
    self->SetCurrentPlayerMoney(Saturated(static_cast<std::int64_t>(self->CurrentPlayerMoney()) + value));
    self->SetCurrentShopXp(Saturated(static_cast<std::int64_t>(self->CurrentShopXp()) + value));
    // One earning can cross several levels. From level 0 with no experience, 400 pays 85 and then
    // 270, leaving 45 at level 2, short of the 437 needed next.
    for (;;) {
        const std::int32_t level = self->CurrentShopLevel();
        const std::int32_t threshold = GetXpToNextLevel(level);
        const std::int32_t xp = self->CurrentShopXp();
        if (xp < threshold) break;
        self->SetCurrentShopXp(Saturated(static_cast<std::int64_t>(xp) - threshold));
        // Records the level being left, not the one reached.
        self->_dingList.push_back(level);
        self->SetCurrentShopLevel(Saturated(static_cast<std::int64_t>(level) + 1));
    }
    auto countUp = self->EarnRoutine(value);
    co_await countUp;
}

Engine::Routine PlayerWallet::EarnRoutine(std::int32_t earnings) {
    return CountUp(Engine::Ref<PlayerWallet>(this), earnings);
}

Engine::Routine PlayerWallet::CountUp(Engine::Ref<PlayerWallet> self, std::int32_t earnings) {
    using Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticHandler;
    using Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticType;

    self->_elapsed = 0.0f;
    float previousRatio = 0.0f;
    // The saved money already includes the earnings, so the start is found by subtraction: 500
    // saved after earning 400 counts up from 100.
    const std::int32_t startingMoney = Saturated(static_cast<std::int64_t>(self->CurrentPlayerMoney()) - earnings);
    const float amount = static_cast<float>(earnings);
    self->_xpAnimator->SetBool("ding", true);
    for (;;) {
        // Tested before the division below, so a zero duration ends at once and never divides by
        // zero. Copying the saved values here also removes the rounding gathered on the way.
        if (self->_elapsed >= self->_duration) {
            self->_shownShopXp = static_cast<float>(self->CurrentShopXp());
            self->_shownShopMoney = static_cast<float>(self->CurrentPlayerMoney());
            self->_xpAnimator->SetBool("ding", false);
            co_return;
        }
        // Capped at the duration so the ratio ends at exactly 1 and the count never overshoots.
        // Time spent waiting on a popup is not added, since only this line advances it.
        self->_elapsed = std::min(self->_elapsed + Engine::Time::DeltaTime(), self->_duration);
        const float ratio = self->_elapsed / self->_duration;
        // Experience grows by the share gained since the last frame, because level-ups subtract
        // from it and it cannot be recomputed from a start. Money has no such resets, so it is
        // computed afresh from the start.
        self->_shownShopXp += ratio * amount - previousRatio * amount;
        self->_shownShopMoney = static_cast<float>(Vorbex::Libs::JSON::SaturatingCast<std::int32_t>(
            static_cast<double>(ratio * amount + static_cast<float>(startingMoney))));
        previousRatio = ratio;

        const std::int32_t threshold = GetXpToNextLevel(self->_shownShopLevel);
        // At most one level is taken per pass. With 400 earned from nothing and a quarter of the
        // time gone, 100 is shown; 85 is paid, leaving 15 at level 1.
        if (self->_shownShopXp >= static_cast<float>(threshold)) {
            self->_shownShopXp -= static_cast<float>(threshold);
            const std::int32_t dingLevel = self->_shownShopLevel;
            self->_shownShopLevel = dingLevel + 1;
            std::shared_ptr<Engine::Sprite> sprite;
            std::string name;
            // Unlocks are looked up for the level just reached, while the popups are given the one
            // just left. A level that unlocks nothing leaves sprite null, and so opens no popup.
            self->GetUnlockInfos(self->_shownShopLevel, sprite, name);
            // Named, so no owner sits in a temporary of the co_await expression.
            Engine::Routine popup;
            // This check also marks the necklace as unlocked in the save, so it must run once per
            // level reached. The ring order manager is told even when there is no sprite to show.
            if (self->IsFirstNecklaceUnlock(self->_shownShopLevel)) {
                self->_ringOrderManager->JustUnlockNecklace();
                if (sprite) popup = self->_necklaceUnlockPopup->Open(dingLevel, sprite);
            } else if (sprite) {
                popup = self->_levelUpPopup->Open(dingLevel, sprite, name);
            }
            // Waiting here holds the count-up until the popup's routine finishes.
            if (popup.IsValid()) co_await popup;
        }
        FeedbackHapticHandler::Trigger(FeedbackHapticType::ImpactLight);
        co_await Engine::NextFrame{};
    }
}

// Unlike Earn, gives no experience and jumps the shown money to the saved amount without a
// count-up.
void PlayerWallet::AddCash(std::int32_t value) {
    SetCurrentPlayerMoney(Saturated(static_cast<std::int64_t>(CurrentPlayerMoney()) + value));
    _shownShopMoney = static_cast<float>(CurrentPlayerMoney());
}

bool PlayerWallet::CanSpendMoney(std::int32_t value) const { return CurrentPlayerMoney() >= value; }

void PlayerWallet::SpendMoney(std::int32_t value) {
    // An unaffordable price is ignored without a signal, so callers that need to know ask
    // CanSpendMoney first.
    if (!CanSpendMoney(value)) return;
    SetCurrentPlayerMoney(Saturated(static_cast<std::int64_t>(CurrentPlayerMoney()) - value));
    _shownShopMoney = static_cast<float>(CurrentPlayerMoney());
}

bool PlayerWallet::IsFirstNecklaceUnlock(std::int32_t level) {
    const std::int32_t shape = _moldingShapePhaseUpgradeManager->TryGetTypeByLevel(level);
    if (shape == -1) return false;
    // A ring shape leaves the flag alone, so it cannot use up the one-time necklace popup.
    if (IsNotNecklace(shape) || UnlockedNecklace()) return false;
    SetUnlockedNecklace(true);
    return true;
}

// Types 0 to 3 are rings. The cast makes -1 count as a necklace, so callers rule out "no unlock"
// first.
bool PlayerWallet::IsNotNecklace(std::int32_t type_value) { return static_cast<std::uint32_t>(type_value) < 4; }

// Later blocks overwrite earlier ones, so their order is the priority. When nothing is unlocked
// the output arguments keep the caller's values.
std::int32_t PlayerWallet::GetUnlockInfos(std::int32_t level, std::shared_ptr<Engine::Sprite>& sprite,
                                          std::string& name) const {
    std::int32_t metal = -1;
    const std::int32_t gemType = _cuttingPhaseUpgradeManager->TryGetTypeByLevel(level);
    if (gemType != -1) {
        const auto cut = static_cast<RockGenerator::GemType>(gemType);
        sprite = _ringOrderManager->GetGemShapeSprite(cut);
        name = "Gem shape name/" + _ringOrderManager->GetGemShapeName(cut);
    }
    const std::int32_t shape = _moldingShapePhaseUpgradeManager->TryGetTypeByLevel(level);
    if (shape != -1) {
        sprite = _ringOrderManager->GetRingShapeSprite(shape);
        name = (IsNotNecklace(shape) ? "Ring shape name/" : "Necklace shape name/") +
               _ringOrderManager->GetRingShapeName(shape);
    }
    const std::int32_t color = _moldingColorPhaseUpgradeManager->TryGetTypeByLevel(level);
    if (color != -1) {
        sprite = _ringOrderManager->GetRingMaterialSprite(color);
        name = "Ring color name/" + _ringOrderManager->GetRingMaterialName(color);
        metal = color;
    }
    return metal;
}

void PlayerWallet::GoMaxLevel() {
    std::int64_t sum = 0;
    // Sums full thresholds and ignores experience already held, which stays as surplus. From level
    // 23 this is 10565 + 11781 = 22346, and Earn adds the same amount to money.
    for (std::int32_t level = CurrentShopLevel(); level < kMaxLevel; ++level) sum += GetXpToNextLevel(level);
    StartCoroutine(Earn(Saturated(sum)));
}

void PlayerWallet::TestEarn() { StartCoroutine(Earn(_testToEarn)); }

void PlayerWallet::AddCashTest() { AddCash(cashToAdd); }

void PlayerWallet::Update() {
    using Vorbex::Tools::Extensions::SingleText;
    if (_cashField) _cashField->SetText(SingleText::ToString(_shownShopMoney));
    if (_xpField) _xpField->SetText(SingleText::ToString(_shownShopXp) + " / 100");
    if (_xpSlider) {
        // The bar shows the share of the shown level's threshold, not the saved level's, so it
        // refills at each level-up: 45 of 437 is about a tenth.
        _xpSlider->SetValue(_shownShopXp / static_cast<float>(GetXpToNextLevel(_shownShopLevel)));
    }
    if (_levelField) _levelField->SetText(std::to_string(_shownShopLevel));
}

} // namespace Tirvane
