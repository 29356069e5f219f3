/*
 * Reads a store upgrade's levels from JSON and tracks which one the player owns. The index lives
 * in the save under a key built from unitName; the matching Level is copied into memory on first
 * use. LevelUp moves both together, and OnValidate forces a fresh read. Index lookups go through
 * LevelAt, which throws on a bad index.
 */
#include "game/workshop/DisplayUnit.h"

#include "backend/save/DataSave.h"
#include "engine/log/Log.h"
#include "foundation/errors/ArgumentOutOfRangeError.h"
#include "foundation/json/JSONArray.h"
#include "game/ui/SettingsAssets.h"
#include "game/utils/DesignerSprites.h"

#include <algorithm>
#include <cctype>

namespace Tirvane::Workshop::DisplayUnits {

namespace {

using Vorbex::Services::CustomUserData::DataSave;
using Currency = DisplayUnit::Level::Currency;

// Accepts the number or the name. Anything else, such as 2 or "cash" in lower case, falls through
// to the warning and costs cash.
Currency ReadCurrency(const Vorbex::Libs::JSON::JSONNodePtr& node) {
    if (node->IsNumber()) {
        const std::int32_t number = node->AsInt();
        if (number == 0 || number == 1) return static_cast<Currency>(number);
    } else {
        const std::string name = node->Value();
        for (const Currency currency : {Currency::CASH, Currency::RWD}) {
            if (name == DisplayUnit::Level::CurrencyName(currency)) return currency;
        }
    }
    Engine::Log::Warning("Display unit currency " + node->Value() + " cannot be read: CASH kept");
    return Currency::CASH;
}

} // namespace

const char* DisplayUnit::Level::CurrencyName(Currency currency) {
    switch (currency) {
    case Currency::CASH: return "CASH";
    case Currency::RWD: return "RWD";
    }
    // Reached only by a value cast from outside the enum.
    return "";
}

std::shared_ptr<DisplayUnit> DisplayUnit::Load(std::string_view path) { return Ui::SettingsAssets<DisplayUnit>::Load(path); }

std::shared_ptr<DisplayUnit> DisplayUnit::FromAssetText(std::string_view text) {
    const auto object = Ui::ParseAssetObject(text);
    // Only text that is not an object fails the load; absent keys keep the defaults.
    if (!object) return nullptr;
    auto unit = std::make_shared<DisplayUnit>();
    if (object->Has("displayedName")) unit->displayedName = object->Get("displayedName")->Value();
    if (object->Has("unitName")) unit->unitName = object->Get("unitName")->Value();
    if (object->Has("popupIcon")) unit->popupIcon = Utils::NamedSprite(object->Get("popupIcon")->Value());
    if (object->Has("levels") && object->Get("levels")->IsArray()) {
        for (const auto& node : object->Get("levels")->Children()) {
            // Skipped entries leave no gap: if the second of three is not an object, the third
            // becomes level 1. Saved indexes refer to these packed positions.
            if (!node->IsObject()) continue;
            const auto item = node->AsObject();
            Level level;
            if (item->Has("bonusValue")) level.bonusValue = item->Get("bonusValue")->AsInt();
            if (item->Has("cashValue")) level.cashValue = item->Get("cashValue")->AsInt();
            if (item->Has("currency")) level.currency = ReadCurrency(item->Get("currency"));
            unit->levels.push_back(level);
        }
    }
    return unit;
}

std::int32_t DisplayUnit::CurrentLevelIndex() const { return DataSave::Get<std::int32_t>(SaveKey(), 0); }
void DisplayUnit::SetCurrentLevelIndex(std::int32_t value) { DataSave::Set<std::int32_t>(SaveKey(), value); }

const DisplayUnit::Level& DisplayUnit::LevelAt(std::int32_t index) const {
    // The sign is tested first, since a negative index cast to size_t would become a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= levels.size()) throw ArgumentOutOfRangeError("index");
    return levels[static_cast<std::size_t>(index)];
}

const DisplayUnit::Level& DisplayUnit::CurrentLevel() {
    // Read once and then served from the copy. SetCurrentLevelIndex alone does not refresh it;
    // LevelUp and OnValidate do.
    if (!_currentLevelIsSet) {
        _currentLevel = LevelAt(CurrentLevelIndex());
        _currentLevelIsSet = true;
    }
    return _currentLevel;
}

std::int32_t DisplayUnit::MaxLevel() {
    // Holds the last index, not the count: three levels give 2. An empty list gives -1, which is
    // also the "not computed" mark, so it is worked out again each time.
    if (_maxLevel == -1) _maxLevel = static_cast<std::int32_t>(levels.size()) - 1;
    return _maxLevel;
}

void DisplayUnit::LevelUp() {
    const std::int32_t next = CurrentLevelIndex() + 1;
    // Looked up before anything is saved: at the last level this throws and leaves both the save
    // and the remembered level unchanged.
    const Level& level = LevelAt(next);
    SetCurrentLevelIndex(next);
    _currentLevel = level;
    _currentLevelIsSet = true;
}

std::string DisplayUnit::ToString() {
    const Level& level = CurrentLevel();
    std::string currency = Level::CurrencyName(level.currency);
    std::transform(currency.begin(), currency.end(), currency.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string text = "Showing unit " + unitName + "\r\n";
    text += "LEVEL : " + std::to_string(CurrentLevelIndex()) + "/" + std::to_string(MaxLevel()) + "\r\n";
    // Only cash has an amount to show. At the first of three levels costing 50, the text ends in
    // "LEVEL : 0/2" and "CURR. cash : 50".
    if (level.currency == Currency::CASH) {
        text += "CURR. " + currency + " : " + std::to_string(level.cashValue);
    } else {
        text += "CURR. " + currency;
    }
    return text;
}

} // namespace Tirvane::Workshop::DisplayUnits
