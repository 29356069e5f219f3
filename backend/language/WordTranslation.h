#pragma once

#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/OrderedMap.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vorbex::Services::DevTools::Language {

// One key's translations: language code to text, in the order of the word's JSON object.
class WordTranslation : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;
    using Translations = Libs::JSON::OrderedMap<std::string, std::string>;

    WordTranslation() = default;
    explicit WordTranslation(const std::shared_ptr<Libs::JSON::JSONObject>& json) { Init(json); }

    // Every member of the word, its value read as text.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    // Not provided for a translation: NotImplementedError.
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;
    std::string GetPageIndex(const std::string& pageIndexKey) const override;
    // "{" + code + ", " + text + "} " for each entry, joined.
    std::string ToString() const override;
    using JSONBasedClass::ToString;

    // The text for the language code, else the English one; none when the word has neither.
    std::optional<std::string> TryGetTranslation(std::string_view key) const;

    Translations translations;
};

} // namespace Vorbex::Services::DevTools::Language
