#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Vorbex::Services::GameTools::LevelGenerator {

// What a caller tells the generator ("level", "index", "score": numbers; "name": a deck name) and what a picker
// reports back.
using PatternDataValue = std::variant<std::int32_t, std::string>;
using PatternData = std::map<std::string, PatternDataValue, std::less<>>;

// A key the data must hold: KeyNotFoundError when missing, InvalidCastError for a value of the other kind.
std::int32_t GetInt(const PatternData& data, std::string_view key);
const std::string& GetText(const PatternData& data, std::string_view key);

} // namespace Vorbex::Services::GameTools::LevelGenerator
