#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// A small reader for the engine's own settings and resource files (layer names, meshes). Not the game's JSON
// layer: it reads plain JSON into a tree and nothing more.
struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool flag = false;
    double number = 0.0;
    std::string text;
    std::vector<JsonValue> items;
    // An object's members: keys[i] names values[i]. Two vectors, because a pair of an incomplete type is not
    // allowed as a vector element.
    std::vector<std::string> keys;
    std::vector<JsonValue> values;

    // The member with this key; null when absent or when this is not an object.
    const JsonValue* Find(std::string_view key) const;
};

class JsonReader {
public:
    // None on malformed text (or nesting deeper than 64).
    static std::optional<JsonValue> Parse(std::string_view text);
};

} // namespace Engine
