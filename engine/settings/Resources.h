#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Settings assets by path ("Monetization/MonetizationConfig"): the text of <assets>/Resources/<path>.json,
// handed to the layer that owns the asset. Tests put assets in place without files.
class Resources {
public:
    // None when there is no such asset, or when the path would leave the resources folder.
    static std::optional<std::string> Load(std::string_view path);

    // Takes the place of any file at that path until ResetForTests.
    static void Put(std::string_view path, std::string text);
    static void ResetForTests();
};

} // namespace Engine
