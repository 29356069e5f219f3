#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Tirvane::Upgrades {

// The shop level from which each option of one station's choice is unlocked (a settings asset):
//   {"levelMilestones": [0, 0, 2, 4]}
class UpgradeData {
public:
    static constexpr std::string_view kGemCutsPath = "Upgrades/GemCutUpgradeData";
    static constexpr std::string_view kShapesPath = "Upgrades/ShapeUpgradeData";
    static constexpr std::string_view kMetalsPath = "Upgrades/MetalUpgradeData";

    // The asset at that resources path; null when there is none or its text is not a JSON object.
    static std::shared_ptr<UpgradeData> Load(std::string_view path);
    static std::shared_ptr<UpgradeData> FromAssetText(std::string_view text);

    std::vector<std::int32_t> levelMilestones;
};

} // namespace Tirvane::Upgrades
