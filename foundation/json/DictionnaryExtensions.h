#pragma once

#include "foundation/json/FromObject.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONNodePool.h"
#include "foundation/json/JSONNumberFormat.h"
#include "foundation/json/JSONObject.h"

#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Vorbex::Tools::Extensions {

// Helpers over dictionaries (any map with begin/end, contains, insert_or_assign and try_emplace:
// OrderedMap, std::map, std::unordered_map).
class DictionnaryExtensions {
public:
    // A new object with FromObject(value) under each key when that is not null-like; a value
    // that is a list of models becomes an array of their ToJSON().
    template <class Map>
    static std::shared_ptr<Libs::JSON::JSONObject> ConvertToJSON(const Map& dictionary) {
        auto json = Libs::JSON::MakeNode<Libs::JSON::JSONObject>();
        for (const auto& [key, value] : dictionary) {
            using V = std::remove_cvref_t<decltype(value)>;
            if constexpr (IsModelList<V>::value) {
                auto array = Libs::JSON::MakeNode<Libs::JSON::JSONArray>();
                for (const auto& model : value)
                    if (model) array->Add(Libs::JSON::JSONNodePtr(model->ToJSON()));
                json->Add(key, array);
            } else {
                auto node = Libs::JSON::FromObject(value);
                if (!Libs::JSON::IsNullLike(node)) json->Add(key, std::move(node));
            }
        }
        return json;
    }
    // No object for no dictionary.
    template <class Map>
    static std::shared_ptr<Libs::JSON::JSONObject> ConvertToJSON(const std::optional<Map>& dictionary) {
        return dictionary ? ConvertToJSON(*dictionary) : nullptr;
    }

    // Copies other into dict: new keys are added, existing ones overwritten only with replace.
    template <class Map>
    static void Add(Map& dict, const Map& other, bool replace) {
        for (const auto& [key, value] : other) {
            if (replace) dict.insert_or_assign(key, value);
            else dict.try_emplace(key, value);
        }
    }

    // Every key of the given dictionaries; the first dictionary holding a key gives its value.
    template <class Map>
    static Map Fuse(const std::vector<Map>& dicts) {
        Map fused;
        for (const auto& dict : dicts)
            for (const auto& [key, value] : dict) fused.try_emplace(key, value);
        return fused;
    }

    // Empties every list; the keys stay.
    template <class Map>
    static void DeepClear(Map& dir) {
        for (auto& entry : dir) entry.second.clear();
    }

    // "Directory<K, V> :" then "\nKey : k - Value : v" per entry, with the types' full names.
    template <class Map>
    static std::string IntoString(const Map& dir) {
        using K = std::remove_cvref_t<decltype(dir.begin()->first)>;
        using V = std::remove_cvref_t<decltype(dir.begin()->second)>;
        std::string text = "Directory<" + TypeFullName<K>() + ", " + TypeFullName<V>() + "> :";
        for (const auto& [key, value] : dir) text += "\nKey : " + DisplayText(key) + " - Value : " + DisplayText(value);
        return text;
    }

    // Full names of the types this code does not know (models and other registered types).
    using TypeNameResolver = std::function<std::string(std::type_index)>;
    static void SetTypeNameResolver(TypeNameResolver resolver);
    static void ResetForTests();

    template <class T>
    static std::string TypeFullName() {
        if constexpr (std::is_same_v<T, std::string>) return "System.String";
        else if constexpr (std::is_same_v<T, bool>) return "System.Boolean";
        else if constexpr (std::is_same_v<T, float>) return "System.Single";
        else if constexpr (std::is_same_v<T, double>) return "System.Double";
        else if constexpr (std::is_integral_v<T>) return IntegerName(std::is_signed_v<T>, sizeof(T));
        else if constexpr (IsSharedPtr<T>::value) return TypeFullName<typename T::element_type>();
        else if constexpr (IsVector<T>::value) return "System.Collections.Generic.List`1[" + TypeFullName<typename T::value_type>() + "]";
        else if constexpr (std::is_same_v<T, Libs::JSON::JSONNode>) return "Vorbex.Libs.JSON.JSONNode";
        else if constexpr (std::is_same_v<T, Libs::JSON::JSONObject>) return "Vorbex.Libs.JSON.JSONObject";
        else if constexpr (std::is_same_v<T, Libs::JSON::JSONArray>) return "Vorbex.Libs.JSON.JSONArray";
        else return ResolveName(std::type_index(typeid(T)));
    }

    // The value's own text: texts as they are, flags "True"/"False", numbers culture-independent,
    // nodes and models as compact JSON, anything else its type's full name.
    template <class T>
    static std::string DisplayText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) return std::string(std::string_view(value));
        else if constexpr (std::is_same_v<T, bool>) return value ? "True" : "False";
        else if constexpr (std::is_floating_point_v<T>) return Libs::JSON::JSONNumberFormat::ToText(static_cast<double>(value));
        else if constexpr (std::is_integral_v<T>) return std::to_string(value);
        else if constexpr (IsSharedPtr<T>::value && std::is_base_of_v<Libs::JSON::JSONNode, typename T::element_type>)
            return value ? value->ToString() : std::string();
        else return TypeFullName<T>();
    }

private:
    template <class T> struct IsSharedPtr : std::false_type {};
    template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
    template <class T> struct IsVector : std::false_type {};
    template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T> struct IsModelList : std::false_type {};
    template <class T, class A>
    struct IsModelList<std::vector<std::shared_ptr<T>, A>> : std::bool_constant<std::is_base_of_v<Libs::JSON::JSONBasedClass, T>> {};

    static std::string IntegerName(bool isSigned, size_t size);
    static std::string ResolveName(std::type_index type);
};

} // namespace Vorbex::Tools::Extensions
