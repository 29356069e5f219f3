/*
 * Reads typed fields out of a JSON settings object and leaves the target alone when a value cannot
 * be used. Parse gives the root object or null, Child and ForEach give readers for nested objects
 * and array elements, and the Read overloads fetch through Field and check the JSON type first. An
 * absent key is silent, while a present but wrong one is logged by Unusable. Readers carry the
 * asset path and a dotted prefix, so a warning names the full field.
 */
#include "monetization/settings/SettingsAsset.h"

#include "engine/log/Log.h"
#include "engine/settings/Resources.h"
#include "foundation/json/JSON.h"
#include "foundation/json/JSONArray.h"

#include <cmath>
#include <exception>
#include <limits>

namespace Vorbex::Services::Monetization {

using Libs::JSON::JSONNODE_TYPE;

std::optional<std::string> SettingsAsset::LoadText(const std::string& path) { return Engine::Resources::Load(path); }

std::shared_ptr<Libs::JSON::JSONObject> SettingsAsset::Parse(std::string_view text, std::string_view assetPath) {
    // Stands for text that parses but holds something else, such as an array; a parse exception
    // replaces it with its own message.
    std::string why = "it is not a JSON object";
    try {
        auto root = Libs::JSON::JSON::Parse(text);
        if (root && root->Tag() == JSONNODE_TYPE::Object) return root->AsObject();
    } catch (const std::exception& e) {
        why = e.what();
    }
    Engine::Log::Warning("The settings asset \"" + std::string(assetPath) + "\" cannot be read (" + why +
                         "); using the defaults");
    return nullptr;
}

SettingsAsset::SettingsAsset(std::string_view assetPath, std::shared_ptr<Libs::JSON::JSONObject> object,
                             std::string fieldPrefix)
    : assetPath_(assetPath), object_(std::move(object)), fieldPrefix_(std::move(fieldPrefix)) {}

Libs::JSON::JSONNodePtr SettingsAsset::Field(std::string_view key) const {
    // A null object_ marks a section that is absent or unusable. Its fields then all count as
    // absent, so a bad section gives one warning and not one for each field.
    if (!object_ || !object_->Has(key)) return nullptr;
    return object_->Get(key);
}

void SettingsAsset::Unusable(std::string_view field) const {
    Engine::Log::Warning("The settings asset \"" + assetPath_ + "\" has an unusable \"" + fieldPrefix_ +
                         std::string(field) + "\"; keeping its default");
}

SettingsAsset SettingsAsset::Child(std::string_view key) const {
    // Prefixes add up: Child("ads") and then Child("editorConfig") give "ads.editorConfig.", so a
    // bad loadingTime is reported as ads.editorConfig.loadingTime.
    const std::string prefix = fieldPrefix_ + std::string(key) + ".";
    const auto node = Field(key);
    if (!node) return SettingsAsset(assetPath_, nullptr, prefix);
    if (node->Tag() != JSONNODE_TYPE::Object) {
        Unusable(key);
        return SettingsAsset(assetPath_, nullptr, prefix);
    }
    return SettingsAsset(assetPath_, node->AsObject(), prefix);
}

void SettingsAsset::Read(std::string_view key, std::string& out) const {
    const auto node = Field(key);
    if (!node) return;
    // Nothing is converted, so a number is unusable here; an empty string is accepted and
    // overwrites the default.
    if (node->Tag() == JSONNODE_TYPE::String) out = node->Value();
    else Unusable(key);
}

void SettingsAsset::Read(std::string_view key, bool& out) const {
    const auto node = Field(key);
    if (!node) return;
    // Only a JSON true or false passes; 1 or "true" is unusable.
    if (node->Tag() == JSONNODE_TYPE::Boolean) out = node->AsBool();
    else Unusable(key);
}

void SettingsAsset::Read(std::string_view key, std::int32_t& out) const {
    const auto node = Field(key);
    if (!node) return;
    // NaN marks a value that is no number: it is unequal to itself, so the test below fails and
    // the field is reported.
    const double number = node->Tag() == JSONNODE_TYPE::Number ? node->AsDouble() : std::nan("");
    // Takes whole numbers that fit 32 bits: 30 and 30.0 pass, 2.5 fails because trunc gives 2, and
    // 2147483648 fails the upper bound. The range is tested before the cast, which is undefined
    // for values outside it.
    if (std::trunc(number) == number && number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max()) {
        out = static_cast<std::int32_t>(number);
    } else {
        Unusable(key);
    }
}

void SettingsAsset::Read(std::string_view key, float& out) const {
    const auto node = Field(key);
    if (!node) return;
    // Unlike the integer overload this takes fractions, so 1.5 passes; a non-finite number is
    // refused.
    if (node->Tag() == JSONNODE_TYPE::Number && std::isfinite(node->AsDouble())) out = node->AsFloat();
    else Unusable(key);
}

bool SettingsAsset::ForEach(std::string_view key,
                            const std::function<void(const Libs::JSON::JSONNodePtr&, const SettingsAsset&,
                                                     const std::string& field)>& each) const {
    const auto node = Field(key);
    if (!node) return false;
    if (node->Tag() != JSONNODE_TYPE::Array) {
        Unusable(key);
        return false;
    }
    int index = 0;
    for (const auto& element : node->Children()) {
        // Given to the callback without fieldPrefix_, because Unusable adds that itself; the
        // element's reader gets the full form, such as "iap.otherProducts[2].".
        const std::string field = std::string(key) + "[" + std::to_string(index++) + "]";
        // The callback also runs for an element that is null or no object. Its reader is then
        // empty, and the raw node lets the callback decide whether to skip it.
        auto object = element && element->Tag() == JSONNODE_TYPE::Object ? element->AsObject() : nullptr;
        each(element, SettingsAsset(assetPath_, std::move(object), fieldPrefix_ + field + "."), field);
    }
    // True for an empty array as well; false means the key is absent or holds no array.
    return true;
}

} // namespace Vorbex::Services::Monetization
