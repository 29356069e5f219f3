#pragma once

#include "engine/settings/Resources.h"
#include "foundation/json/JSONObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Tirvane::Ui {

// The game's settings assets are JSON objects under the resources folder.
std::shared_ptr<Vorbex::Libs::JSON::JSONObject> ParseAssetObject(std::string_view text);

// One instance per resources path, as a button and the routine polling it must share theirs.
template <class T>
class SettingsAssets {
public:
    static std::shared_ptr<T> Load(std::string_view path) {
        auto& cache = Cache();
        const auto found = cache.find(std::string(path));
        if (found != cache.end()) return found->second;
        const auto text = Engine::Resources::Load(path);
        if (!text) return nullptr;
        auto asset = T::FromAssetText(*text);
        if (asset) cache.emplace(std::string(path), asset);
        return asset;
    }
    static void ResetForTests() { Cache().clear(); }

private:
    static std::map<std::string, std::shared_ptr<T>, std::less<>>& Cache() {
        static std::map<std::string, std::shared_ptr<T>, std::less<>> cache;
        return cache;
    }
};

} // namespace Tirvane::Ui
