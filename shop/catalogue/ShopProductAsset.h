#pragma once

#include "engine/promise/Promise.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Sprite;
class AssetBundle;
} // namespace Engine

namespace Vorbex::Services::MetaGame::Shop {

// A file that goes with a product (an image, an asset bundle, a JSON file), by address:
// {"width", "height", "json", "image", "assetbundle"}. Its id is the key the product holds it under.
class ShopProductAsset : public Libs::JSON::JSONBasedClass {
public:
    ShopProductAsset() = default;

    // A missing size reads 0, a missing address none; a null object changes nothing.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    // Init, then the id becomes AssetId.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json, const std::optional<std::string>& id) override;
    // The sizes only when not 0, the addresses only when set.
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    bool HasJSON() const { return URLJson.has_value(); }
    bool HasImage() const { return URLImage.has_value(); }
    bool HasAssetBundle() const { return URLAssetBundle.has_value(); }

    Engine::Promise<std::shared_ptr<Engine::Sprite>> GetSprite() const;
    Engine::Promise<std::shared_ptr<Engine::AssetBundle>> GetAssetBundle() const;
    // The JSON file at URLJson, through the media loader's local copy or download.
    Engine::Promise<std::shared_ptr<Libs::JSON::JSONObject>> GetJSON() const;

    std::optional<std::string> AssetId;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::optional<std::string> URLJson;
    std::optional<std::string> URLImage;
    std::optional<std::string> URLAssetBundle;
};

} // namespace Vorbex::Services::MetaGame::Shop
