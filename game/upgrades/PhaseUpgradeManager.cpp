/*
 * Decides which options of a station are unlocked by comparing the player's shop level with a list
 * of milestones, where the position is the option's index. Init and RefreshBttns carry the result
 * to the buttons, so a refresh is needed after the level changes. Without upgrade data the list is
 * empty.
 */
#include "game/upgrades/PhaseUpgradeManager.h"

#include "engine/math/Random.h"
#include "engine/ui/Toggle.h"
#include "game/wallet/PlayerWallet.h"

#include <cstddef>

namespace Tirvane::Upgrades {

const std::vector<std::int32_t>& PhaseUpgradeManager::Milestones() const {
    // Static, so that the reference returned without data stays valid.
    static const std::vector<std::int32_t> none;
    return _upgradeData ? _upgradeData->levelMilestones : none;
}

std::int32_t PhaseUpgradeManager::GetLevelToXp(std::int32_t level) const {
    // The argument is an option index and the result a shop level: with milestones 1, 3, 5, index
    // 2 gives 5. An index outside the list throws, a negative one included.
    return Milestones().at(static_cast<std::size_t>(level));
}

bool PhaseUpgradeManager::IsUnlocked(std::int32_t upgrade_index) const {
    return _playerWallet->CurrentShopLevel() >= GetLevelToXp(upgrade_index);
}

bool PhaseUpgradeManager::IsUpgradeAvailable(std::int32_t shape_index) const { return IsUnlocked(shape_index); }

std::int32_t PhaseUpgradeManager::TryGetTypeByLevel(std::int32_t level) const {
    const auto& milestones = Milestones();
    for (std::size_t i = 0; i < milestones.size(); ++i)
        if (milestones[i] == level) return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t PhaseUpgradeManager::GetRandomAvailableUpgradeIndex() const {
    std::vector<std::int32_t> unlocked;
    const auto count = static_cast<std::int32_t>(Milestones().size());
    for (std::int32_t i = 0; i < count; ++i)
        if (IsUnlocked(i)) unlocked.push_back(i);
    if (unlocked.empty()) return 0;
    // With milestones 1, 3, 5 and shop level 3, the list is 0, 1 and the draw picks one of those.
    return unlocked[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<std::int32_t>(unlocked.size())))];
}

void PhaseUpgradeManager::Init() { RefreshBttns(); }

void PhaseUpgradeManager::RefreshBttns() {
    for (std::size_t i = 0; i < _upgradeBttns.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        // Throws if there are more buttons than milestones.
        _upgradeBttns[i]->SetPrice(GetLevelToXp(index));
        _upgradeBttns[i]->CrossFade(IsUnlocked(index) ? "unlocked" : "locked", 0.1f);
    }
}

void PhaseUpgradeManager::ShowSelectionOrder(std::int32_t index) {
    for (std::size_t i = 0; i < _upgradeBttns.size(); ++i)
        _upgradeBttns[i]->SetIsOrder(static_cast<std::int32_t>(i) == index);
}

// Touches the chosen button alone: the animator shows the selection, and the toggle widget, if
// present, is switched on.
void PhaseUpgradeManager::Toggle(std::int32_t selected_index) {
    const auto& button = _upgradeBttns.at(static_cast<std::size_t>(selected_index));
    button->Selected(true);
    if (auto toggle = button->GetComponent<Engine::Toggle>()) toggle->SetIsOn(true);
}

} // namespace Tirvane::Upgrades
