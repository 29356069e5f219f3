/*
 * Reads typed values from the caller's map: both getters share one lookup, which throws for a
 * missing key, and then test the stored type without converting it, so GetInt rejects the text
 * "5".
 */
#include "game/levelgenerator/PatternData.h"

#include "foundation/errors/InvalidCastError.h"
#include "foundation/errors/KeyNotFoundError.h"

namespace Vorbex::Services::GameTools::LevelGenerator {

namespace {

const PatternDataValue& At(const PatternData& data, std::string_view key) {
    const auto it = data.find(key);
    if (it == data.end()) throw KeyNotFoundError(std::string(key));
    return it->second;
}

} // namespace

std::int32_t GetInt(const PatternData& data, std::string_view key) {
    const auto* value = std::get_if<std::int32_t>(&At(data, key));
    if (!value) throw InvalidCastError("The value of '" + std::string(key) + "' is not a number.");
    return *value;
}

// The reference points into the map, so it lasts only as long as that entry.
const std::string& GetText(const PatternData& data, std::string_view key) {
    const auto* value = std::get_if<std::string>(&At(data, key));
    if (!value) throw InvalidCastError("The value of '" + std::string(key) + "' is not a text.");
    return *value;
}

} // namespace Vorbex::Services::GameTools::LevelGenerator
