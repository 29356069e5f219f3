#pragma once

#include "foundation/json/JSONBasedClass.h"

namespace Vorbex::Libs::JSON {

// A value as a node: a model's ToJSON(), a node itself, a 32- or 64-bit signed integer, single or
// double as a number, a text as a string, a flag as a flag; anything else (and no object) gives
// no node.
template <class T>
JSONNodePtr FromObject(const T& o) {
    if constexpr (requires { typename T::element_type; } && std::is_convertible_v<T, std::shared_ptr<const JSONNode>>) {
        using U = typename T::element_type;
        if constexpr (std::is_base_of_v<JSONBasedClass, U>) return o ? JSONNodePtr(o->ToJSON()) : nullptr;
        else return std::const_pointer_cast<JSONNode>(std::shared_ptr<const JSONNode>(o));
    } else if constexpr (std::is_same_v<T, bool>) {
        return MakeFlagNode(o);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && (sizeof(T) == 4 || sizeof(T) == 8)) {
        return MakeNumberNode(static_cast<double>(o));
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        return MakeNumberNode(o);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return o ? MakeTextNode(*o) : nullptr;
    } else if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>) {
        return o ? MakeTextNode(std::string(o)) : nullptr;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return MakeTextNode(std::string(std::string_view(o)));
    } else {
        return nullptr;
    }
}

} // namespace Vorbex::Libs::JSON
