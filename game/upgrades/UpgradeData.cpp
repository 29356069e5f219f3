/*
 * Turns a settings asset into a list of shop levels; Load goes through the shared SettingsAssets
 * loader, while FromAssetText parses a text already in hand.
 */
#include "game/upgrades/UpgradeData.h"

#include "game/ui/SettingsAssets.h"
#include "game/utils/AssetFields.h"

namespace Tirvane::Upgrades {

std::shared_ptr<UpgradeData> UpgradeData::Load(std::string_view path) { return Ui::SettingsAssets<UpgradeData>::Load(path); }

std::shared_ptr<UpgradeData> UpgradeData::FromAssetText(std::string_view text) {
    const auto object = Ui::ParseAssetObject(text);
    if (!object) return nullptr;
    auto data = std::make_shared<UpgradeData>();
    // A missing or non-list field leaves the milestones empty and still returns an object.
    data->levelMilestones = Utils::ReadInts(object, "levelMilestones");
    return data;
}

} // namespace Tirvane::Upgrades
