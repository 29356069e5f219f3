/*
 * Rescales, decodes, encodes, tints and copies out the pixels of textures and sprites. Pixels are
 * obtained in two ways: directly from the texture, or by drawing it into a render target and
 * reading that back. The second way changes which target is active, a state shared with the rest
 * of the program, so two scope guards restore the active target and release the temporary one.
 * Rescale changes the texture it is given, while the read-back and tinting methods write their
 * result to a new texture.
 */
#include "foundation/scenetools/ImageExtensions.h"

#include "engine/log/Log.h"
#include "engine/texture/Graphics.h"
#include "engine/texture/TextureFormat.h"
#include "engine/texture/TextureScale.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

namespace Vorbex::Tools::Extensions {

namespace {

// Makes a render target active for a read-back and puts the previous one back, however the scope is left.
class ActiveTarget {
public:
    // The initializer saves the active target before the body replaces it; the destructor depends
    // on that order.
    explicit ActiveTarget(std::shared_ptr<Engine::RenderTexture> target) : previous_(Engine::RenderTexture::Active()) {
        Engine::RenderTexture::SetActive(std::move(target));
    }
    ~ActiveTarget() { Engine::RenderTexture::SetActive(previous_); }
    // Not copyable: a second guard would restore the same previous target again, at the wrong
    // moment.
    ActiveTarget(const ActiveTarget&) = delete;
    ActiveTarget& operator=(const ActiveTarget&) = delete;

private:
    std::shared_ptr<Engine::RenderTexture> previous_;
};

// A temporary render target given back when the scope is left.
class TemporaryTarget {
public:
    TemporaryTarget(std::int32_t width, std::int32_t height)
        : target_(Engine::RenderTexture::GetTemporary(width, height, 0, Engine::RenderTextureFormat::Default,
                                                      Engine::RenderTextureReadWrite::Linear)) {}
    ~TemporaryTarget() { Engine::RenderTexture::ReleaseTemporary(target_); }
    // Not copyable, as each copy would release the same target once more.
    TemporaryTarget(const TemporaryTarget&) = delete;
    TemporaryTarget& operator=(const TemporaryTarget&) = delete;
    const std::shared_ptr<Engine::RenderTexture>& Get() const { return target_; }

private:
    std::shared_ptr<Engine::RenderTexture> target_;
};

// Draws the texture into a temporary target of the texture's full size, then copies only rect out
// of it. Because the sizes match, a rectangle given in texture pixels addresses the same area in
// the target.
std::shared_ptr<Engine::Texture2D> ReadBack(const Engine::Texture2D& texture, const Engine::Rect& rect) {
    TemporaryTarget target(texture.Width(), texture.Height());
    Engine::Graphics::Blit(texture, target.Get().get());
    // Declared after the temporary target and so destroyed before it: the previous target is
    // active again by the time the temporary one is released, also when reading throws.
    const ActiveTarget active(target.Get());
    auto result = std::make_shared<Engine::Texture2D>(static_cast<std::int32_t>(rect.width),
                                                      static_cast<std::int32_t>(rect.height));
    result->ReadPixels(rect, 0, 0);
    result->Apply();
    return result;
}

// For a 200 × 100 source and a 100 × 100 goal the ratios are 0.5 and 1: FIT takes 0.5, giving 100
// × 50, and COVER takes 1, giving 200 × 100.
float Ratio(float rx, float ry, RESCALE_MODE fit) { return fit == RESCALE_MODE::COVER ? std::fmax(rx, ry) : std::fmin(rx, ry); }

} // namespace

std::shared_ptr<Engine::Texture2D> ImageExtensions::Rescale(const std::shared_ptr<Engine::Texture2D>& texture,
                                                            float width, float height, RESCALE_MODE fit) {
    // One factor for both sides keeps the proportions, apart from the truncation to whole pixels.
    const float r = Ratio(width / static_cast<float>(texture->Width()), height / static_cast<float>(texture->Height()), fit);
    Engine::TextureScale::Bilinear(*texture, static_cast<std::int32_t>(r * static_cast<float>(texture->Width())),
                                   static_cast<std::int32_t>(r * static_cast<float>(texture->Height())));
    return texture;
}

std::shared_ptr<Engine::Sprite> ImageExtensions::Rescale(const std::shared_ptr<Engine::Sprite>& sprite, float width,
                                                         float height, RESCALE_MODE fit) {
    const auto& texture = sprite->Texture();
    Rescale(texture, width, height, fit);
    // The sizes are read after the rescale. A 200 × 100 texture rescaled for 100 × 100 gives a 100
    // × 50 rectangle with FIT; with COVER it stays 200 × 100 and the rectangle takes 100 × 100 of
    // it from the origin. Truncation can also leave a side just short of the goal, which the
    // minimum covers.
    const Engine::Rect rect(0.0f, 0.0f, std::min(width, static_cast<float>(texture->Width())),
                            std::min(height, static_cast<float>(texture->Height())));
    return Engine::Sprite::Create(texture, rect, PIVOT);
}

std::vector<std::uint8_t> ImageExtensions::GetBytes(const Engine::Texture2D& texture) {
    auto bytes = texture.EncodeToPNG();
    if (bytes.empty()) throw std::runtime_error("Problem with image. Go to the Console to get details.");
    return bytes;
}

std::shared_ptr<Engine::Texture2D> ImageExtensions::LoadTexture(const std::vector<std::uint8_t>* bytes) {
    // Only a null pointer ends here; an empty vector still goes on to the decoder.
    if (!bytes) return nullptr;
    return LoadTexture(std::span<const std::uint8_t>(*bytes));
}

std::shared_ptr<Engine::Texture2D> ImageExtensions::LoadTexture(std::span<const std::uint8_t> bytes) {
    auto texture = std::make_shared<Engine::Texture2D>(2, 2);
    texture->LoadImage(bytes);
    return texture;
}

// Tries the cheapest way first: the shared texture itself, then a device copy for PVRTC, then a
// direct pixel copy. A caller that changes the result may therefore be changing the sprite's own
// texture.
std::shared_ptr<Engine::Texture2D> ImageExtensions::GetSpecificTexture(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (!sprite) return nullptr;
    const auto& texture = sprite->Texture();
    const Engine::Rect& rect = sprite->TextureRect();
    // Only a rectangle that covers the whole texture may stand for it: the same width alone is not enough.
    if (rect == Engine::Rect(0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())))
        return texture;
    auto result = std::make_shared<Engine::Texture2D>(static_cast<std::int32_t>(rect.width),
                                                      static_cast<std::int32_t>(rect.height));
    // Matched by the format's name, so every format with PVRTC in its name takes this path.
    if (Engine::ToString(texture->Format()).find("PVRTC") != std::string_view::npos) {
        try {
            return DecompressTexture2D(sprite);
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
            return nullptr;
        }
    }
    // A failure here gives null without a log entry, unlike the PVRTC path above.
    try {
        const auto pixels = texture->GetPixels(static_cast<std::int32_t>(rect.x), static_cast<std::int32_t>(rect.y),
                                               static_cast<std::int32_t>(rect.width),
                                               static_cast<std::int32_t>(rect.height));
        result->SetPixels(pixels);
        result->Apply();
        return result;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<Engine::Texture2D> ImageExtensions::DecompressTexture2D(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (!sprite) return nullptr;
    return ReadBack(*sprite->Texture(), sprite->TextureRect());
}

std::shared_ptr<Engine::Texture2D> ImageExtensions::DecompressFullTexture2D(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (!sprite) return nullptr;
    const auto& texture = *sprite->Texture();
    return ReadBack(texture, Engine::Rect(0.0f, 0.0f, static_cast<float>(texture.Width()),
                                          static_cast<float>(texture.Height())));
}

std::shared_ptr<Engine::Texture2D> ImageExtensions::Colorize(const std::shared_ptr<Engine::Texture2D>& texture,
                                                             const Engine::Color& c) {
    if (!texture) return nullptr;
    try {
        auto result = std::make_shared<Engine::Texture2D>(texture->Width(), texture->Height());
        auto pixels = texture->GetPixels();
        // The alpha of c is ignored. With c = (1, 0.5, 0), a pixel (0.8, 0.8, 0.8, 0.6) becomes
        // (0.8, 0.4, 0, 0.6).
        for (auto& p : pixels) p = Engine::Color(c.r * p.r, c.g * p.g, c.b * p.b, p.a);
        result->SetPixels(pixels);
        result->Apply();
        return result;
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        // The caller gets the same object it passed in, so the result can't be assumed to be a
        // separate texture.
        return texture;
    }
}

std::shared_ptr<Engine::Texture2D> ImageExtensions::GetTexture2D(const std::shared_ptr<Engine::RenderTexture>& renderTexture) {
    if (!renderTexture) return nullptr;
    // The source is already a render target, so it is read directly, with no temporary target or
    // draw.
    const ActiveTarget active(renderTexture);
    auto result = std::make_shared<Engine::Texture2D>(renderTexture->Width(), renderTexture->Height());
    result->ReadPixels(Engine::Rect(0.0f, 0.0f, static_cast<float>(renderTexture->Width()),
                                    static_cast<float>(renderTexture->Height())),
                       0, 0);
    result->Apply();
    return result;
}

} // namespace Vorbex::Tools::Extensions
