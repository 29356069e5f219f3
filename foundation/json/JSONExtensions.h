#pragma once

#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONNodePool.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/OrderedMap.h"

#include <concepts>
#include <stdexcept>

namespace Vorbex::Tools::Extensions {

// A model type the conversions can create: a JSONBasedClass with a parameterless constructor.
template <class T>
concept JSONModel = std::derived_from<T, Libs::JSON::JSONBasedClass> && std::default_initializable<T>;
template <class T>
concept JSONNodeKind = std::derived_from<T, Libs::JSON::JSONNode>;

template <class T>
using ModelList = std::vector<std::shared_ptr<T>>;
template <class T>
using ModelDictionary = Libs::JSON::OrderedMap<std::string, std::shared_ptr<T>>;
template <class T>
using ModelListedDictionary = Libs::JSON::OrderedMap<std::string, ModelList<T>>;

// Conversions between JSON and models, lists and dictionaries (dictionaries keep the JSON order).
class JSONExtensions {
public:
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;
    using JSONArrayPtr = std::shared_ptr<Libs::JSON::JSONArray>;

    // Always a model; Init runs only when there is an object.
    template <JSONModel T>
    static std::shared_ptr<T> ConvertInto(const JSONObjectPtr& json, const std::optional<std::string>& id = std::nullopt) {
        auto model = std::make_shared<T>();
        if (json) static_cast<Libs::JSON::JSONBasedClass&>(*model).Init(json, id);
        return model;
    }

    // No list for no array. Each element becomes a model (uninitialised for a non-object) that
    // also takes the element's place in the source array.
    template <JSONModel T>
    static std::optional<ModelList<T>> ConvertIntoList(const JSONArrayPtr& array) {
        if (!array) return std::nullopt;
        ModelList<T> list;
        const int count = array->Count();
        list.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const auto element = array->Get(i);
            auto model = ConvertInto<T>(element ? element->AsObject() : nullptr);
            array->Set(i, model);
            list.push_back(std::move(model));
        }
        return list;
    }

    // The elements of node type T that are not null-like, unconverted (empty for no array).
    template <JSONNodeKind T>
    static ModelList<T> SetIntoList(const JSONArrayPtr& array) {
        ModelList<T> list;
        if (!array) return list;
        for (const auto& element : array->Children())
            if (auto typed = std::dynamic_pointer_cast<T>(element); typed && !Libs::JSON::IsNullLike(element)) list.push_back(std::move(typed));
        return list;
    }

    // Each key to a model initialised with that key as its id.
    template <JSONModel T>
    static ModelDictionary<T> ConvertIntoDictionary(const JSONObjectPtr& jsonObject) {
        Require(jsonObject);
        ModelDictionary<T> dictionary;
        for (const auto& [key, value] : *jsonObject)
            dictionary.insert_or_assign(key, ConvertInto<T>(value->AsObject(), key));
        return dictionary;
    }

    template <JSONNodeKind T>
    static ModelDictionary<T> SetIntoDictionary(const JSONObjectPtr& jsonObject) {
        Require(jsonObject);
        ModelDictionary<T> dictionary;
        for (const auto& [key, value] : *jsonObject)
            if (auto typed = std::dynamic_pointer_cast<T>(value); typed && !Libs::JSON::IsNullLike(value)) dictionary.insert_or_assign(key, std::move(typed));
        return dictionary;
    }

    // Keys holding a non-empty array, each to the list of its elements as models.
    template <JSONModel T>
    static ModelListedDictionary<T> ConvertIntoListedDictionary(const JSONObjectPtr& jsonObject) {
        Require(jsonObject);
        ModelListedDictionary<T> dictionary;
        for (const auto& [key, value] : *jsonObject) {
            const auto array = std::dynamic_pointer_cast<Libs::JSON::JSONArray>(value);
            if (!array) continue;
            ModelList<T> list;
            for (const auto& element : array->Children()) list.push_back(ConvertInto<T>(element->AsObject()));
            if (!list.empty()) dictionary.insert_or_assign(key, std::move(list));
        }
        return dictionary;
    }

    template <JSONNodeKind T>
    static ModelListedDictionary<T> SetIntoListedDictionary(const JSONObjectPtr& jsonObject) {
        Require(jsonObject);
        ModelListedDictionary<T> dictionary;
        for (const auto& [key, value] : *jsonObject) {
            const auto array = std::dynamic_pointer_cast<Libs::JSON::JSONArray>(value);
            if (!array) continue;
            auto list = SetIntoList<T>(array);
            if (!list.empty()) dictionary.insert_or_assign(key, std::move(list));
        }
        return dictionary;
    }

    // An empty array for no list; null models are left out.
    template <JSONModel T>
    static JSONArrayPtr ConvertIntoJSONArray(const ModelList<T>& list) {
        auto array = Libs::JSON::MakeNode<Libs::JSON::JSONArray>();
        for (const auto& model : list)
            if (model) array->Add(ToJSONSecure(model));
        return array;
    }
    template <JSONModel T>
    static JSONArrayPtr ConvertIntoJSONArray(const std::optional<ModelList<T>>& list) {
        return list ? ConvertIntoJSONArray<T>(*list) : Libs::JSON::MakeNode<Libs::JSON::JSONArray>();
    }

    // No array for no list; null-like items are dropped by the array.
    template <JSONNodeKind T>
    static JSONArrayPtr SetIntoJSONArray(const ModelList<T>& list) {
        auto array = Libs::JSON::MakeNode<Libs::JSON::JSONArray>();
        for (const auto& item : list) array->Add(Libs::JSON::JSONNodePtr(item));
        return array;
    }
    template <JSONNodeKind T>
    static JSONArrayPtr SetIntoJSONArray(const std::optional<ModelList<T>>& list) {
        return list ? SetIntoJSONArray<T>(*list) : nullptr;
    }

    // An empty object for no model.
    template <class T>
        requires std::derived_from<T, Libs::JSON::JSONBasedClass>
    static JSONObjectPtr ToJSONSecure(const std::shared_ptr<T>& obj) {
        return obj ? obj->ToJSON() : Libs::JSON::MakeNode<Libs::JSON::JSONObject>();
    }

    // Merges newObject into baseObject and returns baseObject. Objects under the same key merge
    // recursively; without replace, arrays under the same key merge and other base values stay;
    // otherwise the new value is set through the key indexer.
    static JSONObjectPtr Merge(const JSONObjectPtr& baseObject, const JSONObjectPtr& newObject, bool replace);
    // Position by position: objects merge; other elements replace (replace) or are appended.
    static JSONArrayPtr Merge(const JSONArrayPtr& baseArray, const JSONArrayPtr& newArray, bool replace);
    // A new object with the entries of each object in order, by JSONObject::Add.
    static JSONObjectPtr Fuse(const std::vector<JSONObjectPtr>& objects);

    // Texture conversions ({"width", "height", "texture": Base64 PNG}) belong here once the
    // engine has textures and the image helpers exist.

private:
    static void Require(const JSONObjectPtr& jsonObject) {
        if (!jsonObject) throw std::invalid_argument("jsonObject");
    }
};

} // namespace Vorbex::Tools::Extensions
