/*
 * Reads an asset's sizes and addresses from JSON, writes them back, and passes an address to the
 * media loader when its content is asked for. The getters share one pattern: a missing address
 * gives a rejected promise instead of a throw, so callers handle it like other promise failures.
 */
#include "shop/catalogue/ShopProductAsset.h"

#include "backend/media/Media.h"

#include <stdexcept>

namespace Vorbex::Services::MetaGame::Shop {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;
using DevTools::Media;

void ShopProductAsset::Init(const std::shared_ptr<JSONObject>& json) {
    if (Libs::JSON::IsNullLike(json)) return;
    Width = JSONNode::ToInt(json->Get("width"));
    Height = JSONNode::ToInt(json->Get("height"));
    URLJson = JSONNode::ToText(json->Get("json"));
    URLImage = JSONNode::ToText(json->Get("image"));
    URLAssetBundle = JSONNode::ToText(json->Get("assetbundle"));
}

void ShopProductAsset::Init(const std::shared_ptr<JSONObject>& json, const std::optional<std::string>& id) {
    Init(json);
    // Set even when the JSON is null: the asset then takes the new id but keeps its earlier sizes
    // and addresses.
    AssetId = id;
}

// AssetId is not written. Leaving out a 0 loses nothing, since Init reads it back as 0: width 64
// with height 0 gives only "width": 64.
std::shared_ptr<JSONObject> ShopProductAsset::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    if (Width != 0) json->Add("width", Width);
    if (Height != 0) json->Add("height", Height);
    if (URLJson) json->Add("json", *URLJson);
    if (URLImage) json->Add("image", *URLImage);
    if (URLAssetBundle) json->Add("assetbundle", *URLAssetBundle);
    return json;
}

Engine::Promise<std::shared_ptr<Engine::Sprite>> ShopProductAsset::GetSprite() const {
    // Tests presence, not content: an address set to empty text still goes to the loader.
    if (!URLImage)
        return Engine::Promise<std::shared_ptr<Engine::Sprite>>::Rejected(
            std::runtime_error("This asset has not a image."));
    return Media::GetSprite(URLImage);
}

Engine::Promise<std::shared_ptr<Engine::AssetBundle>> ShopProductAsset::GetAssetBundle() const {
    if (!URLAssetBundle)
        return Engine::Promise<std::shared_ptr<Engine::AssetBundle>>::Rejected(
            std::runtime_error("This asset is not an AssetBundle."));
    return Media::GetAssetBundle(URLAssetBundle);
}

Engine::Promise<std::shared_ptr<JSONObject>> ShopProductAsset::GetJSON() const {
    if (!URLJson)
        return Engine::Promise<std::shared_ptr<JSONObject>>::Rejected(std::runtime_error("This asset has not a json."));
    return Media::GetJSONFile(*URLJson);
}

} // namespace Vorbex::Services::MetaGame::Shop
