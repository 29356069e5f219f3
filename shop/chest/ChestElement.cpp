/*
 * Reads and writes one chest draw, its weighted category entries and its level weights, with at
 * least four level weights after construction and after Init.
 */
#include "shop/chest/ChestElement.h"

#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONExtensions.h"

namespace Vorbex::Services::MetaGame::Chest {

using Libs::JSON::JSONArray;
using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;
using Tools::Extensions::JSONExtensions;

// Parentheses matter: they give four zeros, where braces would give the two elements 4 and 0.
ChestElement::ChestElement() : LevelProbabilities(kLevelCount, 0) {}

void ChestElement::Init(const std::shared_ptr<JSONObject>& json) {
    // Cleared before the null check, so a null object also resets the draw to no entries and four
    // zeros.
    Items.clear();
    LevelProbabilities.clear();
    if (!Libs::JSON::IsNullLike(json)) {
        const auto type = std::dynamic_pointer_cast<JSONArray>(json->Get("type"));
        if (auto items = JSONExtensions::ConvertIntoList<Probability>(type)) Items = std::move(*items);
        if (const auto level = std::dynamic_pointer_cast<JSONArray>(json->Get("level")))
            for (const auto& weight : level->Children()) LevelProbabilities.push_back(JSONNode::ToInt(weight));
    }
    // [70, 25] becomes [70, 25, 0, 0].
    if (LevelProbabilities.size() < kLevelCount) LevelProbabilities.resize(kLevelCount, 0);
}

std::shared_ptr<JSONObject> ChestElement::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    json->Add("type", JSONExtensions::ConvertIntoJSONArray<Probability>(Items));
    auto level = std::make_shared<JSONArray>();
    for (const std::int32_t weight : LevelProbabilities) level->Add(weight);
    json->Add("level", level);
    return json;
}

} // namespace Vorbex::Services::MetaGame::Chest
