#pragma once

#include "foundation/json/JSONObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tirvane::Utils {

// The designer asset at that resources path as an object; null when there is none or it is no JSON object.
std::shared_ptr<Vorbex::Libs::JSON::JSONObject> LoadAssetObject(std::string_view path);

// Lists in the game's designer assets. A missing key, or one that holds no list, gives an empty list.
std::vector<std::int32_t> ReadInts(const std::shared_ptr<Vorbex::Libs::JSON::JSONObject>& object, std::string_view key);
std::vector<std::string> ReadTexts(const std::shared_ptr<Vorbex::Libs::JSON::JSONObject>& object, std::string_view key);
// A list of lists of texts ([["a", "b"], ["c"]]).
std::vector<std::vector<std::string>> ReadTextRows(const std::shared_ptr<Vorbex::Libs::JSON::JSONObject>& object,
                                                   std::string_view key);

} // namespace Tirvane::Utils
