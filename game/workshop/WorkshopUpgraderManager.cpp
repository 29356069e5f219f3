/*
 * Runs the store from opening to purchase. Open starts the tutorial if it is due, shows the unit
 * buttons after a delay and aims the camera; OpenDisplayUnit then makes one unit current, fills
 * its pop-up and waits until CloseDisplayUnit clears _displayUnitOpen. Both purchase paths act on
 * that current unit and end in LevelUp, which refreshes the pop-up, so a unit must have been
 * opened before them. _tutoIsOn is shared by these steps: it limits the buttons, blocks closing
 * the pop-up and is cleared by the first purchase click.
 */
#include "game/workshop/WorkshopUpgraderManager.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Time.h"
#include "game/ads/AdsController.h"
#include "game/analytics/AnalJewels.h"
#include "game/utils/AssetFields.h"
#include "game/wallet/PlayerWallet.h"
#include "game/workshop/CameraBehaviour.h"
#include "game/workshop/WorkshopAnimator.h"
#include "platform/localisation/Localisation.h"

#include <string>
#include <utility>

namespace Tirvane::Workshop {

namespace {

using Currency = DisplayUnits::DisplayUnit::Level::Currency;

std::string BonusText(std::int32_t bonus) { return "+" + std::to_string(bonus) + "%"; }

// The translation of "Level" carries an x where the number goes.
std::string LevelText(std::int32_t index) {
    std::string text = Platform::Localisation::Localisation::GetTranslation("Level");
    const std::string number = std::to_string(index);
    // Each search resumes behind the inserted number, so a text "x / x" with 12 becomes "12 / 12"
    // in two passes.
    for (std::size_t at = text.find('x'); at != std::string::npos; at = text.find('x', at + number.size())) {
        text.replace(at, 1, number);
    }
    return text;
}

} // namespace

void WorkshopUpgraderManager::Awake() {
    const auto object = Utils::LoadAssetObject(kSettingsPath);
    if (!object) return;
    // Each key is optional: one that is absent leaves the member at the value it already had.
    if (object->Has("_timeToShowBttns")) _timeToShowBttns = object->Get("_timeToShowBttns")->AsFloat();
    if (object->Has("_randomBumpDelay")) _randomBumpDelay = object->Get("_randomBumpDelay")->AsFloat();
}

bool WorkshopUpgraderManager::CanBuyWithCash(DisplayUnit& unit) const {
    // A level bought by ad stops at the first test, so its cash value is not looked up.
    return unit.CurrentCurrency() == Currency::CASH && _playerWallet->CanSpendMoney(unit.CurrentCashValue());
}

std::int32_t WorkshopUpgraderManager::BonusOf(std::size_t slot) const {
    return displayUnits.at(slot)->_displayUnitData->CurrentBonus();
}

bool WorkshopUpgraderManager::IsAnyUpgradeAvailable() const {
    for (const auto& unit : displayUnits) {
        DisplayUnit& data = *unit->_displayUnitData;
        // A level whose currency is RWD doesn't count here, so an upgrade open only through an ad
        // doesn't raise the notification.
        if (CanBuyWithCash(data) && !data.IsMaxLevel()) return true;
    }
    return false;
}

bool WorkshopUpgraderManager::IsTutoReady() const {
    // With fewer than five units there is no slot 4, so the answer is no and the access below
    // stays in range.
    if (displayUnits.size() <= kTutoUnit) return false;
    DisplayUnit& unit = *displayUnits[kTutoUnit]->_displayUnitData;
    return unit.CurrentLevelIndex() == 0 && _playerWallet->CanSpendMoney(unit.CurrentCashValue());
}

void WorkshopUpgraderManager::StartTuto() {
    _workshopAnimator->StartStoreTuto();
    _tutoIsOn = true;
    _tutoAnimator->SetTrigger("next");
}

void WorkshopUpgraderManager::Open() {
    // This comes before ToggleBttns and the choice of state below, since both depend on the
    // _tutoIsOn that StartTuto sets.
    if (IsTutoReady()) StartTuto();
    AnalJewels::OpenShop(IsAnyUpgradeAvailable());
    // The bump clock starts at opening, so with a delay of 5 the first bump comes about 5 seconds
    // in rather than at once.
    _lastBumpTime = Engine::Time::GameTime();
    _openingTime = _lastBumpTime;
    _showBttnShuffler.emplace(_showBttnAnimators);
    if (_tutoIsOn) {
        _workshopAnimator->HideAll();
    } else {
        _workshopAnimator->ShowStore();
    }
    ToggleBttns(true);
    _isOpen = true;
    _cameraBehaviour->SetTarget(_cameraAnchor);
}

void WorkshopUpgraderManager::Close() {
    // Game time spent in the store: opened at 100 and closed at 130 reports 30.
    AnalJewels::CloseShop(Engine::Time::GameTime() - _openingTime);
    _isOpen = false;
    ToggleBttns(false);
}

void WorkshopUpgraderManager::ToggleBttns(bool value) {
    for (const auto& unit : displayUnits) {
        DisplayUnit& data = *unit->_displayUnitData;
        unit->SetCanUseCash(data.IsMaxLevel(), CanBuyWithCash(data));
    }
    // A show still waiting for its delay is stopped first; otherwise it would bring the buttons
    // back after a later hide.
    StopCoroutine(_toggleBttnsRoutine);
    _toggleBttnsRoutine = {};
    if (value) {
        _toggleBttnsRoutine = StartCoroutine(ToggleBttnsRoutine(_timeToShowBttns));
    } else {
        for (const auto& animator : _showBttnAnimators) animator->SetBool("show", false);
    }
}

Engine::Routine WorkshopUpgraderManager::ToggleBttnsRoutine(float delay) {
    return ShowBttnsSteps(Engine::Ref<WorkshopUpgraderManager>(this), delay);
}

Engine::Routine WorkshopUpgraderManager::ShowBttnsSteps(Engine::Ref<WorkshopUpgraderManager> self, float delay) {
    co_await Engine::WaitForSeconds(delay);
    for (std::size_t i = 0; i < self->_showBttnAnimators.size(); ++i) {
        // The tutorial flag is read after the wait, so its value at that moment decides. During
        // the tutorial only index 4 gets true; otherwise all do.
        self->_showBttnAnimators[i]->SetBool("show", !self->_tutoIsOn || i == kTutoUnit);
    }
}

Engine::Routine WorkshopUpgraderManager::OpenDisplayUnit(std::int32_t index) {
    return OpenSteps(Engine::Ref<WorkshopUpgraderManager>(this), index);
}

Engine::Routine WorkshopUpgraderManager::OpenSteps(Engine::Ref<WorkshopUpgraderManager> self, std::int32_t index) {
    if (!self->_isOpen) co_return;
    if (index < 0 || static_cast<std::size_t>(index) >= self->displayUnits.size()) {
        Engine::Log::Info(std::to_string(index) + " out of range");
        co_return;
    }
    if (self->_tutoIsOn) self->_tutoAnimator->SetTrigger("next");
    self->_workshopAnimator->HideAll();
    self->ToggleBttns(false);
    self->_displayUnitOpen = true;

    const auto unit = self->displayUnits[static_cast<std::size_t>(index)];
    Engine::Log::Info("Showing unit #" + std::to_string(index) + " :\n" + unit->_displayUnitData->ToString());
    self->_popupAnimator->SetBool("open", true);
    self->_cameraBehaviour->SetTarget(unit->_cameraAnchor);
    self->_currentOpenedUnit = unit->_displayUnitData;
    self->_currentOpenedUnitBehaviour = unit;
    self->UpdateDisplayUnitPopup();
    while (self->_displayUnitOpen) co_await Engine::NextFrame{};
}

void WorkshopUpgraderManager::CloseDisplayUnit() {
    // During the tutorial the pop-up stays open until a purchase click clears the flag.
    if (_tutoIsOn) return;
    _workshopAnimator->ShowStore();
    ToggleBttns(true);
    // Ends the wait loop of OpenSteps, so the routine returned by OpenDisplayUnit finishes on a
    // later frame.
    _displayUnitOpen = false;
    _popupAnimator->SetBool("open", false);
    _cameraBehaviour->SetTarget(_cameraAnchor);
}

void WorkshopUpgraderManager::UpdateDisplayUnitPopup() {
    DisplayUnit& unit = *_currentOpenedUnit;
    const bool isMaxLevel = unit.IsMaxLevel();
    _popupAnimator->SetBool("is_max_level", isMaxLevel);
    _iconImg->SetSprite(unit.popupIcon);

    if (isMaxLevel) {
        _buyBttnsAnimator->SetBool("cash", false);
        _buyBttnsAnimator->SetBool("rwd", false);
    } else if (unit.CurrentCurrency() == Currency::RWD) {
        _buyBttnsAnimator->SetBool("cash", false);
        _buyBttnsAnimator->SetBool("rwd", true);
    } else {
        // Without the money, the ad is offered beside the unavailable cash button.
        const bool affordable = _playerWallet->CanSpendMoney(unit.CurrentCashValue());
        _cashBttnAnimator->SetBool("available", affordable);
        _buyBttnsAnimator->SetBool("cash", true);
        _buyBttnsAnimator->SetBool("rwd", !affordable);
    }

    _displayUnitName->SetTerm("Popup name/" + unit.displayedName);

    // There is no level after the last one, so this return also keeps levels.at(index + 1) below
    // from throwing.
    if (isMaxLevel) {
        _maxBonusField->SetText(BonusText(unit.CurrentBonus()));
        return;
    }
    const std::int32_t index = unit.CurrentLevelIndex();
    // Levels are shown by their zero-based index: at index 2 the fields read 2 and 3, and the next
    // bonus comes from levels[3].
    _currentLevelField->SetText(LevelText(index));
    _nextLevelField->SetText(LevelText(index + 1));
    _currentBonusField->SetText(BonusText(unit.CurrentBonus()));
    _nextBonusField->SetText(BonusText(unit.levels.at(static_cast<std::size_t>(index) + 1).bonusValue));
    _priceField->SetText(std::to_string(unit.CurrentCashValue()));
}

void WorkshopUpgraderManager::ClickBuyWithCash() {
    if (_tutoIsOn) _tutoAnimator->SetTrigger("next");
    _tutoIsOn = false;
    // The price is taken before LevelUp, because CurrentCashValue follows the unit's current
    // level.
    _playerWallet->SpendMoney(_currentOpenedUnit->CurrentCashValue());
    AnalJewels::BuyStoreUpgrade(_currentOpenedUnit->unitName, Currency::CASH);
    LevelUp();
}

void WorkshopUpgraderManager::ClickBuyWithRwd() {
    // The ads controller still waits a moment for a late reward after an ad without one; a second ad meanwhile
    // would share its reward with the first purchase, buying two levels for one ad.
    if (_rwdPurchase.IsRunning()) return;
    if (_tutoIsOn) _tutoAnimator->SetTrigger("next");
    _tutoIsOn = false;
    _rwdPurchase = StartCoroutine(RewardedSteps(Engine::Ref<WorkshopUpgraderManager>(this)));
}

Engine::Routine WorkshopUpgraderManager::RewardedSteps(Engine::Ref<WorkshopUpgraderManager> self) {
    Engine::Routine ad = self->_adsController->ShowRewarded("Upgrade " + self->_currentOpenedUnit->unitName);
    // The result is read only after the ad routine ends; without a reward the unit keeps its level
    // and no purchase is reported.
    co_await ad;
    if (!self->_adsController->LastRewardedSuccess()) co_return;
    AnalJewels::BuyStoreUpgrade(self->_currentOpenedUnit->unitName, Currency::RWD);
    self->LevelUp();
}

void WorkshopUpgraderManager::LevelUp() {
    // The level changes first, so the pop-up refresh shows the new level, price and buttons.
    _currentOpenedUnitBehaviour->LevelUp();
    UpdateDisplayUnitPopup();
}

void WorkshopUpgraderManager::ShowDisplayUnitTest() { StartCoroutine(OpenDisplayUnit(_displayUnitIndexToShowTest)); }

void WorkshopUpgraderManager::Update() {
    // Done before the open test, so the notification follows the wallet while the store is closed
    // too.
    if (_notificationBttn) _notificationBttn->SetAlpha(IsAnyUpgradeAvailable() ? 1.0f : 0.0f);
    if (!_isOpen) return;
    _rwdBttnAnimator->SetBool("available", _adsController->IsRewardedAvailable());
    const float now = Engine::Time::GameTime();
    if (now - _lastBumpTime < _randomBumpDelay) return;
    _lastBumpTime = now;
    if (_showBttnShuffler && !_showBttnShuffler->GetAllPossibleValues().empty()) {
        _showBttnShuffler->GetNext(&Engine::Random::Generator())->SetTrigger("bump");
    }
}

} // namespace Tirvane::Workshop
