/*
 * Reads designer assets leniently: LoadAssetObject turns a resource into a JSON object, and the
 * Read functions pull lists out of it by key. Field and ListOf answer with null or an empty list
 * for what is absent, so the readers built on them need no checks of their own. A caller can't
 * tell a missing key from an empty list.
 */
#include "game/utils/AssetFields.h"

#include "engine/settings/Resources.h"
#include "foundation/json/JSONArray.h"
#include "game/ui/SettingsAssets.h"

namespace Tirvane::Utils {

namespace {

std::vector<Vorbex::Libs::JSON::JSONNodePtr> ListOf(const Vorbex::Libs::JSON::JSONNodePtr& node) {
    // A single value is not wrapped: {"a": 5} read as a list gives nothing, not [5].
    if (!node || !node->IsArray()) return {};
    return node->Children();
}

std::vector<std::string> TextsOf(const Vorbex::Libs::JSON::JSONNodePtr& node) {
    std::vector<std::string> texts;
    for (const auto& item : ListOf(node)) texts.push_back(item->Value());
    return texts;
}

Vorbex::Libs::JSON::JSONNodePtr Field(const std::shared_ptr<Vorbex::Libs::JSON::JSONObject>& object,
                                      std::string_view key) {
    if (!object || !object->Has(key)) return nullptr;
    return object->Get(key);
}

} // namespace

std::shared_ptr<Vorbex::Libs::JSON::JSONObject> LoadAssetObject(std::string_view path) {
    const auto text = Engine::Resources::Load(path);
    return text ? Ui::ParseAssetObject(*text) : nullptr;
}

std::vector<std::int32_t> ReadInts(const std::shared_ptr<Vorbex::Libs::JSON::JSONObject>& object, std::string_view key) {
    std::vector<std::int32_t> values;
    for (const auto& item : ListOf(Field(object, key))) values.push_back(item->AsInt());
    return values;
}

std::vector<std::string> ReadTexts(const std::shared_ptr<Vorbex::Libs::JSON::JSONObject>& object, std::string_view key) {
    return TextsOf(Field(object, key));
}

std::vector<std::vector<std::string>> ReadTextRows(const std::shared_ptr<Vorbex::Libs::JSON::JSONObject>& object,
                                                   std::string_view key) {
    std::vector<std::vector<std::string>> rows;
    // Each row keeps its place: one that is not a list becomes an empty row, so [["a"], 3, ["b"]]
    // gives {"a"}, {} and {"b"}.
    for (const auto& row : ListOf(Field(object, key))) rows.push_back(TextsOf(row));
    return rows;
}

} // namespace Tirvane::Utils
