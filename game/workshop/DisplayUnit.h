#pragma once

#include "engine/texture/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tirvane::Workshop::DisplayUnits {

// One store upgrade's data (a settings asset):
//   {"displayedName": "Shelf", "unitName": "shelf", "popupIcon": "icon_shelf",
//    "levels": [{"bonusValue": 0, "cashValue": 50, "currency": "CASH"}, ...]}
// Its current level is saved; the level read is kept in memory until the game ends.
class DisplayUnit {
public:
    class Level {
    public:
        // How the next level is bought.
        enum class Currency : std::int32_t {
            CASH = 0,
            RWD = 1,
        };
        // "CASH", "RWD".
        static const char* CurrencyName(Currency currency);

        std::int32_t bonusValue = 0;
        std::int32_t cashValue = 0;
        Currency currency = Currency::CASH;
    };

    // The asset at that resources path; null when there is none or its text is not a JSON object.
    static std::shared_ptr<DisplayUnit> Load(std::string_view path);
    static std::shared_ptr<DisplayUnit> FromAssetText(std::string_view text);

    std::string displayedName;
    std::string unitName;
    std::shared_ptr<Engine::Sprite> popupIcon;
    std::vector<Level> levels;

    std::string SaveKey() const { return "STORE_UNIT_" + unitName + "_CURRENT_LEVEL"; }
    std::int32_t CurrentLevelIndex() const;
    void SetCurrentLevelIndex(std::int32_t value);
    // A saved index outside the levels throws ArgumentOutOfRangeError.
    const Level& CurrentLevel();
    Level::Currency CurrentCurrency() { return CurrentLevel().currency; }
    std::int32_t CurrentCashValue() { return CurrentLevel().cashValue; }
    std::int32_t CurrentBonus() { return CurrentLevel().bonusValue; }
    std::int32_t MaxLevel();
    bool IsMaxLevel() { return CurrentLevelIndex() == MaxLevel(); }
    void LevelUp();
    std::string ToString();
    // The designer changed the asset: the remembered level is read again.
    void OnValidate() { _currentLevelIsSet = false; }

private:
    const Level& LevelAt(std::int32_t index) const;

    bool _currentLevelIsSet = false;
    Level _currentLevel;
    std::int32_t _maxLevel = -1;
};

} // namespace Tirvane::Workshop::DisplayUnits
