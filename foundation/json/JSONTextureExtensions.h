#pragma once

#include "engine/texture/Texture2D.h"
#include "foundation/crypto/Base64.h"
#include "foundation/errors/FormatError.h"
#include "foundation/json/JSONObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorbex::Tools::Extensions {

// Textures in JSON: {"width": its width, "height": its height, "texture": the Base64 of its PNG}.
// Header-only: the JSON tree's own test programs are built from its sources alone, without the engine.
class JSONTextureExtensions {
public:
    static std::shared_ptr<Libs::JSON::JSONObject> ConvertToJSON(const Engine::Texture2D& texture);
    // A new "width" × "height" texture into which the image is decoded; none for no object or an image that does
    // not decode (not Base64, not a PNG). TextureError for a size outside what a texture may have.
    static std::shared_ptr<Engine::Texture2D> ConvertToTexture2D(const std::shared_ptr<Libs::JSON::JSONObject>& json);
};

inline std::shared_ptr<Libs::JSON::JSONObject> JSONTextureExtensions::ConvertToJSON(const Engine::Texture2D& texture) {
    auto json = std::make_shared<Libs::JSON::JSONObject>();
    json->Set("width", texture.Width());
    json->Set("height", texture.Height());
    json->Set("texture", Dovix::Tools::Encryption::Base64::Encode(texture.EncodeToPNG()));
    return json;
}

inline std::shared_ptr<Engine::Texture2D> JSONTextureExtensions::ConvertToTexture2D(
    const std::shared_ptr<Libs::JSON::JSONObject>& json) {
    if (!json) return nullptr;
    // The implicit reads: a missing key stores nothing into the object.
    auto texture = std::make_shared<Engine::Texture2D>(Libs::JSON::JSONNode::ToInt(json->Get("width")),
                                                       Libs::JSON::JSONNode::ToInt(json->Get("height")));
    std::vector<std::uint8_t> png;
    try {
        const auto text = Libs::JSON::JSONNode::ToText(json->Get("texture"));
        png = Dovix::Tools::Encryption::Base64::Decode(text.value_or(std::string()));
    } catch (const FormatError&) {
        return nullptr;
    }
    return texture->LoadImage(png) ? texture : nullptr;
}

} // namespace Vorbex::Tools::Extensions
