#pragma once

#include "engine/math/Color.h"
#include "engine/scene/MathTypes.h"
#include "engine/texture/RenderTexture.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture2D.h"
#include "foundation/scenetools/RESCALE_MODE.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Vorbex::Tools::Extensions {

// Helpers over textures and sprites.
class ImageExtensions {
public:
    static inline const Engine::Vector2 PIVOT{0.5f, 0.5f};

    // Scales the texture's own pixels in place (bilinear) by the larger (COVER) or smaller (FIT) of
    // width / its width and height / its height, truncated to whole pixels, and returns it. TextureError for a
    // texture that is not readable.
    static std::shared_ptr<Engine::Texture2D> Rescale(const std::shared_ptr<Engine::Texture2D>& texture, float width,
                                                      float height, RESCALE_MODE fit);
    // Rescales the sprite's texture, then returns a new sprite over (0, 0, width, height) of it, pivot PIVOT. With
    // FIT the texture may end up smaller than that rectangle in one direction: the rectangle is then cut to the
    // texture.
    static std::shared_ptr<Engine::Sprite> Rescale(const std::shared_ptr<Engine::Sprite>& sprite, float width,
                                                   float height, RESCALE_MODE fit);

    // The PNG bytes; std::runtime_error "Problem with image. Go to the Console to get details." when the encoder
    // gives nothing (its reason is in the log).
    static std::vector<std::uint8_t> GetBytes(const Engine::Texture2D& texture);
    // Null for no bytes; else a new texture (2 × 2 until the decoder gives it the image's size).
    static std::shared_ptr<Engine::Texture2D> LoadTexture(const std::vector<std::uint8_t>* bytes);
    static std::shared_ptr<Engine::Texture2D> LoadTexture(std::span<const std::uint8_t> bytes);

    // The pixels of the sprite's rectangle as a texture: the sprite's texture itself when the rectangle covers
    // all of it; a copy made on the device for PVRTC textures; null when the pixels cannot be read.
    static std::shared_ptr<Engine::Texture2D> GetSpecificTexture(const std::shared_ptr<Engine::Sprite>& sprite);
    // The sprite's rectangle read back through a temporary render target; null for no sprite.
    static std::shared_ptr<Engine::Texture2D> DecompressTexture2D(const std::shared_ptr<Engine::Sprite>& sprite);
    // The same for the whole texture.
    static std::shared_ptr<Engine::Texture2D> DecompressFullTexture2D(const std::shared_ptr<Engine::Sprite>& sprite);
    // A new texture whose pixels are (c.r × r, c.g × g, c.b × b, a); null for no texture; on an error (logged)
    // the texture given.
    static std::shared_ptr<Engine::Texture2D> Colorize(const std::shared_ptr<Engine::Texture2D>& texture,
                                                       const Engine::Color& c);
    // All of a render target read back into a new texture; null for none. The active target is kept.
    static std::shared_ptr<Engine::Texture2D> GetTexture2D(const std::shared_ptr<Engine::RenderTexture>& renderTexture);
};

} // namespace Vorbex::Tools::Extensions
