#pragma once

#include "engine/texture/AssetBundle.h"
#include "engine/texture/AssetBundleRequest.h"

#include <memory>
#include <string_view>

namespace Vorbex::Tools::Extensions {

class AssetBundleExtensions {
public:
    // When the bundle holds `name`: loads it at once into `asset` (null when it is not a T) and returns true.
    // Otherwise `asset` is null and the answer false.
    template <class T>
    static bool TryGetObject(Engine::AssetBundle& bundle, std::string_view name, std::shared_ptr<T>& asset) {
        if (!bundle.Contains(name)) {
            asset = nullptr;
            return false;
        }
        asset = bundle.LoadAsset<T>(name);
        return true;
    }
    // When the bundle holds `name`: starts loading it, puts the request into `request` and returns true.
    static bool TryGetObjectAsync(Engine::AssetBundle& bundle, std::string_view name,
                                  std::shared_ptr<Engine::AssetBundleRequest>& request) {
        if (!bundle.Contains(name)) {
            request = nullptr;
            return false;
        }
        request = bundle.LoadAssetAsync(name);
        return true;
    }
};

} // namespace Vorbex::Tools::Extensions
