#pragma once

#include "foundation/json/JSONNode.h"
#include "foundation/json/JSONObject.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Vorbex::Services::Monetization {

// Reads the JSON of a settings asset into its records. A missing key leaves the field at its default; a value of
// the wrong kind is reported as a warning naming the asset and the field, and leaves the default too, so one
// typo does not cost the rest of the settings. Enumerations are written as the value's name ("BOTTOM") or its
// number.
class SettingsAsset {
public:
    // The settings of type T (T::FromAssetText) from the resources at `path`, or T's defaults without that asset.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        const auto text = LoadText(path);
        return text ? T::FromAssetText(*text, path) : std::make_shared<T>();
    }
    static std::optional<std::string> LoadText(const std::string& path);

    // Null, after a warning, for a text that is not a JSON object.
    static std::shared_ptr<Libs::JSON::JSONObject> Parse(std::string_view text, std::string_view assetPath);

    SettingsAsset(std::string_view assetPath, std::shared_ptr<Libs::JSON::JSONObject> object,
                  std::string fieldPrefix = {});

    // The record under that key (one that reads nothing when it is missing or no object).
    SettingsAsset Child(std::string_view key) const;

    void Read(std::string_view key, std::string& out) const;
    void Read(std::string_view key, bool& out) const;
    void Read(std::string_view key, std::int32_t& out) const;
    void Read(std::string_view key, float& out) const;
    template <class E, std::size_t N>
    void Read(std::string_view key, E& out, const std::array<std::pair<E, std::string_view>, N>& names) const {
        const auto node = Field(key);
        if (!node) return;
        if (auto value = EnumOf(node, names)) out = *value;
        else Unusable(key);
    }

    // Calls `each` with every element of the list under that key, in order, and its field name ("list[2]"). False
    // when the key is missing or holds no list (the latter after a warning).
    bool ForEach(std::string_view key, const std::function<void(const Libs::JSON::JSONNodePtr&, const SettingsAsset&,
                                                                const std::string& field)>& each) const;

    // The value a name or number stands for; none for anything else.
    template <class E, std::size_t N>
    static std::optional<E> EnumOf(const Libs::JSON::JSONNodePtr& node,
                                   const std::array<std::pair<E, std::string_view>, N>& names) {
        if (!node) return std::nullopt;
        if (node->Tag() == Libs::JSON::JSONNODE_TYPE::Number) {
            const double number = node->AsDouble();
            for (const auto& [value, name] : names)
                if (static_cast<double>(static_cast<std::int32_t>(value)) == number) return value;
            return std::nullopt;
        }
        if (node->Tag() != Libs::JSON::JSONNODE_TYPE::String) return std::nullopt;
        const std::string text = node->Value();
        for (const auto& [value, name] : names)
            if (name == text) return value;
        return std::nullopt;
    }

    void Unusable(std::string_view field) const;

private:
    // The node under that key, or null when absent.
    Libs::JSON::JSONNodePtr Field(std::string_view key) const;

    std::string assetPath_;
    std::shared_ptr<Libs::JSON::JSONObject> object_;
    std::string fieldPrefix_;
};

} // namespace Vorbex::Services::Monetization
