/*
 * Stores one word's texts by language code and answers lookups with English as the second choice.
 * Init copies the JSON members into the ordered map that TryGetTranslation and ToString read.
 */
#include "backend/language/WordTranslation.h"

#include "foundation/json/JSONErrors.h"

namespace Vorbex::Services::DevTools::Language {

void WordTranslation::Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) {
    if (!json) return;
    // A value that ToText cannot turn into text is stored as an empty string. Its language then
    // counts as present, so a lookup returns the empty text, not English. A second Init overwrites
    // matching codes and keeps the others.
    for (const auto& [code, text] : *json) translations.insert_or_assign(code, ToText(text).value_or(""));
}

std::shared_ptr<Libs::JSON::JSONObject> WordTranslation::ToJSON() const {
    throw Libs::JSON::NotImplementedError("The method or operation is not implemented.");
}

std::string WordTranslation::GetPageIndex(const std::string&) const {
    throw Libs::JSON::NotImplementedError("The method or operation is not implemented.");
}

std::string WordTranslation::ToString() const {
    std::string text;
    for (const auto& [code, translation] : translations) text += "{" + code + ", " + translation + "} ";
    return text;
}

std::optional<std::string> WordTranslation::TryGetTranslation(std::string_view key) const {
    if (const std::string* text = translations.Find(key)) return *text;
    if (const std::string* text = translations.Find(std::string_view("en"))) return *text;
    return std::nullopt;
}

} // namespace Vorbex::Services::DevTools::Language
