#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/upgrades/UpgradeBttnBehaviour.h"
#include "game/upgrades/UpgradeData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tirvane {
class PlayerWallet;
}

namespace Tirvane::Upgrades {

// One station's choices that unlock with the shop level (gem cuts, metals or jewel shapes), with their buttons:
// one button per milestone, in the same order.
class PhaseUpgradeManager : public Engine::Behaviour {
public:
    Engine::Ref<PlayerWallet> _playerWallet;
    std::vector<Engine::Ref<UpgradeBttnBehaviour>> _upgradeBttns;
    std::shared_ptr<UpgradeData> _upgradeData;

    // The shop level that unlocks the option.
    std::int32_t GetLevelToXp(std::int32_t level) const;
    bool IsUnlocked(std::int32_t upgrade_index) const;
    bool IsUpgradeAvailable(std::int32_t shape_index) const;
    // The first option unlocked at exactly that level, or -1.
    std::int32_t TryGetTypeByLevel(std::int32_t level) const;
    // A uniform draw among the unlocked options; 0 when none is.
    std::int32_t GetRandomAvailableUpgradeIndex() const;

    void Init();
    void RefreshBttns();
    // Marks that option's button and unmarks the others (any other index unmarks all).
    void ShowSelectionOrder(std::int32_t index);
    void Toggle(std::int32_t selected_index);

private:
    const std::vector<std::int32_t>& Milestones() const;
};

} // namespace Tirvane::Upgrades
