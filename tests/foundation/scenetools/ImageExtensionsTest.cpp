/*
 * Checks the image helpers on small textures whose pixel colours tell their own position, so a
 * wrong offset, a flip or a mixed-up axis shows up as a wrong colour. Covered are rescaling, PNG
 * bytes, cutting out a sprite's rectangle, reading pixels back through a render target, and
 * tinting. Applying a texture with true as the second argument makes it unreadable from the CPU,
 * which the tests use to reach the failure paths. What comes back then differs by helper: an
 * exception, null or the source texture.
 */
#include "engine/log/CaptureLogSink.h"
#include "engine/texture/Graphics.h"
#include "engine/texture/RenderTexture.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture2D.h"
#include "foundation/scenetools/ImageExtensions.h"
#include "tests/foundation/scenetools/SceneToolsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using Engine::Color;
using Engine::Rect;
using Engine::Sprite;
using Engine::Texture2D;
using Vorbex::Tools::Extensions::ImageExtensions;
using Vorbex::Tools::Extensions::RESCALE_MODE;

// Gradient's colours stay within 0 to 1 for coordinates up to 10, so the textures have to stay
// small for a pixel to tell its place.
class ImageExtensionsTest : public SceneToolsTests::SceneToolsFixture {
protected:
    // Each pixel's colour tells where it is: (x / 10, y / 10, 0.5, 1).
    static std::shared_ptr<Texture2D> Gradient(int width, int height,
                                               Engine::TextureFormat format = Engine::TextureFormat::RGBA32) {
        auto texture = std::make_shared<Texture2D>(width, height, format, false);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) texture->SetPixel(x, y, Pixel(x, y));
        // Hands the written pixels to the device, from which the render target tests read them.
        texture->Apply();
        return texture;
    }
    static Color Pixel(int x, int y) { return Color(x / 10.0f, y / 10.0f, 0.5f, 1.0f); }
    // Allows one step of an 8-bit channel: 0.1 is 25.5 / 255 and can't be stored exactly.
    static void ExpectNear(const Color& a, const Color& b) {
        EXPECT_NEAR(a.r, b.r, 1.0f / 255);
        EXPECT_NEAR(a.g, b.g, 1.0f / 255);
        EXPECT_NEAR(a.b, b.b, 1.0f / 255);
        EXPECT_NEAR(a.a, b.a, 1.0f / 255);
    }
};

// COVER takes the larger of the two scales and FIT the smaller. For 4x2 into 8x8 the scales are 2
// and 4, so COVER gives 16x8 and FIT gives 8x4.
TEST_F(ImageExtensionsTest, RescaleCoversOrFitsTheRequestedSize) {
    auto covered = ImageExtensions::Rescale(Gradient(4, 2), 8.0f, 8.0f, RESCALE_MODE::COVER);
    EXPECT_EQ(covered->Width(), 16);
    EXPECT_EQ(covered->Height(), 8);
    auto fitted = ImageExtensions::Rescale(Gradient(4, 2), 8.0f, 8.0f, RESCALE_MODE::FIT);
    EXPECT_EQ(fitted->Width(), 8);
    EXPECT_EQ(fitted->Height(), 4);
    // Truncated to whole pixels.
    EXPECT_EQ(ImageExtensions::Rescale(Gradient(3, 3), 4.0f, 5.0f, RESCALE_MODE::FIT)->Width(), 4);
    // The scales are 5/3 and 4/3; the larger one makes the height 5, more than the 4 asked for.
    EXPECT_EQ(ImageExtensions::Rescale(Gradient(3, 3), 5.0f, 4.0f, RESCALE_MODE::COVER)->Height(), 5);
}

TEST_F(ImageExtensionsTest, RescaledSpriteIsCutToATextureSmallerThanAsked) {
    auto texture = Gradient(4, 2);
    auto sprite = Sprite::Create(texture, Rect(0, 0, 4, 2), {0.0f, 0.0f});
    auto covered = ImageExtensions::Rescale(sprite, 8.0f, 8.0f, RESCALE_MODE::COVER);
    EXPECT_EQ(covered->Texture(), texture);
    // The covering texture is 16x8, but the sprite shows only the 8x8 that was asked for.
    EXPECT_EQ(covered->Rect(), Rect(0, 0, 8, 8));
    // The pivot of the source sprite, (0, 0), is not carried over.
    EXPECT_EQ(covered->NormalizedPivot(), ImageExtensions::PIVOT);

    auto fitted = ImageExtensions::Rescale(Sprite::Create(Gradient(4, 2), Rect(0, 0, 4, 2), {0.0f, 0.0f}), 8.0f, 8.0f,
                                           RESCALE_MODE::FIT);
    // The fitted texture is only 4 high, so the rectangle is cut from 8 to 4 to stay inside it.
    EXPECT_EQ(fitted->Rect(), Rect(0, 0, 8, 4));
}

TEST_F(ImageExtensionsTest, PngBytesRoundTripAndEncodingFailuresAreReported) {
    auto texture = Gradient(5, 3);
    const auto bytes = ImageExtensions::GetBytes(*texture);
    auto loaded = ImageExtensions::LoadTexture(&bytes);
    ASSERT_EQ(loaded->Width(), 5);
    ASSERT_EQ(loaded->Height(), 3);
    // PNG is lossless, so the pixels are compared exactly.
    EXPECT_EQ(loaded->GetPixels32(), texture->GetPixels32());

    EXPECT_EQ(ImageExtensions::LoadTexture(nullptr), nullptr);
    const std::vector<std::uint8_t> garbage{1, 2, 3};
    auto undecoded = ImageExtensions::LoadTexture(&garbage);
    // Bytes that can't be decoded still give a texture, 2 wide, so a null check on the result
    // doesn't detect them.
    EXPECT_EQ(undecoded->Width(), 2);

    texture->Apply(false, true);  // no longer readable: nothing to encode
    try {
        ImageExtensions::GetBytes(*texture);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Problem with image. Go to the Console to get details.");
    }
}

TEST_F(ImageExtensionsTest, SpecificTextureIsTheWholeTextureOnlyWhenTheRectangleCoversIt) {
    auto texture = Gradient(4, 4);
    // No copy is made in this case, so a change to the result also changes the sprite's source.
    EXPECT_EQ(ImageExtensions::GetSpecificTexture(Sprite::Create(texture, Rect(0, 0, 4, 4), {0.5f, 0.5f})), texture);

    // Same width, smaller height: the rectangle's own pixels.
    auto strip = ImageExtensions::GetSpecificTexture(Sprite::Create(texture, Rect(0, 1, 4, 2), {0.5f, 0.5f}));
    ASSERT_NE(strip, texture);
    ASSERT_EQ(strip->Width(), 4);
    ASSERT_EQ(strip->Height(), 2);
    // Pixel (3, 0) of the strip lies at (0 + 3, 1 + 0) in the source, as the rectangle starts at
    // (0, 1).
    ExpectNear(strip->GetPixel(3, 0), Pixel(3, 1));
    ExpectNear(strip->GetPixel(0, 1), Pixel(0, 2));

    auto corner = ImageExtensions::GetSpecificTexture(Sprite::Create(texture, Rect(2, 2, 2, 2), {0.5f, 0.5f}));
    ExpectNear(corner->GetPixel(1, 1), Pixel(3, 3));
    EXPECT_EQ(ImageExtensions::GetSpecificTexture(nullptr), nullptr);

    texture->Apply(false, true);
    // A part has to be copied out of the pixels, and these can no longer be read, so the result is
    // null and not an exception.
    EXPECT_EQ(ImageExtensions::GetSpecificTexture(Sprite::Create(texture, Rect(2, 2, 2, 2), {0.5f, 0.5f})), nullptr);
}

TEST_F(ImageExtensionsTest, CompressedTexturesAreReadBackThroughARenderTarget) {
    auto texture = Gradient(4, 4, Engine::TextureFormat::PVRTC_RGBA4);
    texture->Apply(false, true);  // the device holds it; the CPU copy is gone
    // A target of the test's own is made active first, so that putting it back can be told from
    // merely clearing it.
    auto previous = std::make_shared<Engine::RenderTexture>(1, 1, 0);
    Engine::RenderTexture::SetActive(previous);

    auto part = ImageExtensions::GetSpecificTexture(Sprite::Create(texture, Rect(1, 2, 2, 2), {0.5f, 0.5f}));
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->Width(), 2);
    ExpectNear(part->GetPixel(0, 0), Pixel(1, 2));
    ExpectNear(part->GetPixel(1, 1), Pixel(2, 3));
    // The whole-texture variant ignores the sprite's rectangle and gives all 4x4 pixels.
    auto full = ImageExtensions::DecompressFullTexture2D(Sprite::Create(texture, Rect(1, 2, 2, 2), {0.5f, 0.5f}));
    EXPECT_EQ(full->Width(), 4);
    ExpectNear(full->GetPixel(3, 0), Pixel(3, 0));

    EXPECT_EQ(Engine::RenderTexture::Active(), previous);
    // The temporary targets used for reading back have all been released.
    EXPECT_EQ(Engine::RenderTexture::TemporaryCount(), 0);
    EXPECT_EQ(ImageExtensions::DecompressTexture2D(nullptr), nullptr);
}

TEST_F(ImageExtensionsTest, ColorizeTintsAndKeepsAlpha) {
    auto texture = std::make_shared<Texture2D>(2, 1, Engine::TextureFormat::RGBAFloat, false);
    texture->SetPixel(0, 0, Color(1.0f, 0.5f, 0.25f, 0.5f));
    texture->SetPixel(1, 0, Color(0.2f, 0.4f, 0.8f, 1.0f));
    auto tinted = ImageExtensions::Colorize(texture, Color(0.5f, 1.0f, 0.0f, 0.1f));
    ASSERT_NE(tinted, texture);
    // Colour channels are multiplied, 1.0 * 0.5 and 0.25 * 0.0 for example, while alpha stays 0.5
    // whatever the tint's own 0.1.
    ExpectNear(tinted->GetPixel(0, 0), Color(0.5f, 0.5f, 0.0f, 0.5f));
    ExpectNear(tinted->GetPixel(1, 0), Color(0.1f, 0.4f, 0.0f, 1.0f));
    EXPECT_EQ(ImageExtensions::Colorize(nullptr, Color()), nullptr);

    texture->Apply(false, true);
    // An unreadable texture comes back itself, untinted, with one error logged, so callers can't
    // count on getting a new object.
    EXPECT_EQ(ImageExtensions::Colorize(texture, Color()), texture);
    EXPECT_EQ(log->Count(Engine::LogType::Error), 1u);
}

TEST_F(ImageExtensionsTest, RenderTargetIsReadBackWhole) {
    auto target = std::make_shared<Engine::RenderTexture>(3, 2, 0);
    Engine::Graphics::Blit(*Gradient(3, 2), target.get());
    auto copy = ImageExtensions::GetTexture2D(target);
    ASSERT_EQ(copy->Width(), 3);
    // The far corner is read because a flip along either axis would put another colour there.
    ExpectNear(copy->GetPixel(2, 1), Pixel(2, 1));
    EXPECT_EQ(Engine::RenderTexture::Active(), nullptr);
    EXPECT_EQ(ImageExtensions::GetTexture2D(nullptr), nullptr);
}

} // namespace
