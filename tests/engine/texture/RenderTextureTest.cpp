/*
 * Checks how Graphics::Blit resamples a texture into a RenderTexture, how ReadPixels copies the
 * active target back into a Texture2D, and how TextureScale resizes a texture in place. Most blits
 * use tiny one-row images whose red values can be worked out by hand from the pixel centres.
 * Temporary targets, the active target and the list of recorded blits are static, so the fixture
 * resets them after each test and captures a new log before it.
 */
#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/texture/Graphics.h"
#include "engine/texture/RenderTexture.h"
#include "engine/texture/Texture2D.h"
#include "engine/texture/TextureError.h"
#include "engine/texture/TextureScale.h"
#include "tests/engine/texture/TextureTestSupport.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::ExpectColorNear;

class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override { log = Log::CaptureForTests(); }
    // Needed because a test may end with a target still active or with blits still recorded.
    void TearDown() override {
        RenderTexture::ResetForTests();
        Graphics::ResetForTests();
        Log::ResetForTests();
    }

    // One row: black then white.
    static std::shared_ptr<Texture2D> BlackWhite(TextureWrapMode wrap) {
        auto texture = std::make_shared<Texture2D>(2, 1, TextureFormat::RGBA32, false);
        texture->SetPixels(std::vector<Color>{Color::Black(), Color::White()});
        texture->wrapMode = wrap;
        texture->SetName("bw");
        return texture;
    }

    // Reads only row 0, which is enough for the one-row targets used here.
    static std::vector<std::uint8_t> Reds(const RenderTexture& target) {
        std::vector<std::uint8_t> reds;
        for (int x = 0; x < target.Width(); ++x) reds.push_back(target.PixelData().Get32(x, 0).r);
        return reds;
    }

    std::shared_ptr<CaptureLogSink> log;
};

TEST_F(RenderTextureTest, BlitScalesBilinearlyBetweenPixelCentres) {
    RenderTexture target(4, 1, 0);
    target.SetName("target");
    Graphics::Blit(*BlackWhite(TextureWrapMode::Clamp), &target);
    // Target centres fall at source positions -0.25, 0.25, 0.75, 1.25.
    EXPECT_EQ(Reds(target), (std::vector<std::uint8_t>{0, 64, 191, 255}));

    // Repeat blends the edges with the other side, as a device samples.
    Graphics::Blit(*BlackWhite(TextureWrapMode::Repeat), &target);
    // At -0.25 a quarter now comes from the white pixel on the far side, giving 64 instead of 0,
    // and at 1.25 a quarter of black lowers 255 to 191.
    EXPECT_EQ(Reds(target), (std::vector<std::uint8_t>{64, 64, 191, 191}));

    ASSERT_EQ(Graphics::Blits().size(), 2u);
    EXPECT_EQ(Graphics::Blits()[0].source, "bw");
    EXPECT_EQ(Graphics::Blits()[0].destination, "target");
    EXPECT_EQ(Graphics::Blits()[0].width, 4);
}

TEST_F(RenderTextureTest, BlitHonoursPointFilteringAndDownscales) {
    auto source = BlackWhite(TextureWrapMode::Clamp);
    source->filterMode = FilterMode::Point;
    RenderTexture wide(4, 1, 0);
    Graphics::Blit(*source, &wide);
    // Point filtering takes the source pixel the centre falls in and never blends, so each pixel
    // is simply doubled.
    EXPECT_EQ(Reds(wide), (std::vector<std::uint8_t>{0, 0, 255, 255}));

    // 4 -> 2 bilinear averages pairs.
    auto ramp = std::make_shared<Texture2D>(4, 1, TextureFormat::RGBA32, false);
    ramp->SetPixels32(std::vector<Color32>{{0, 0, 0, 255}, {100, 0, 0, 255}, {200, 0, 0, 255}, {250, 0, 0, 255}});
    ramp->wrapMode = TextureWrapMode::Clamp;
    RenderTexture narrow(2, 1, 0);
    Graphics::Blit(*ramp, &narrow);
    // The two centres fall at 0.5 and 2.5: (0 + 100) / 2 = 50 and (200 + 250) / 2 = 225.
    EXPECT_EQ(Reds(narrow), (std::vector<std::uint8_t>{50, 225}));
}

TEST_F(RenderTextureTest, BlitReadsATextureThatIsNoLongerReadable) {
    auto source = BlackWhite(TextureWrapMode::Clamp);
    // The second argument gives up the readable pixels; a blit must still be able to sample them.
    source->Apply(false, true);
    RenderTexture copy(2, 1, 0);
    // The target lives on the stack, so the shared pointer gets a deleter that does nothing; the
    // default one would delete a local object.
    Graphics::Blit(source, std::shared_ptr<RenderTexture>(&copy, [](RenderTexture*) {}));
    EXPECT_EQ(Reds(copy), (std::vector<std::uint8_t>{0, 255}));
    // To the screen: recorded only.
    Graphics::Blit(*source, nullptr);
    EXPECT_EQ(Graphics::Blits().back().destination, "");
}

TEST_F(RenderTextureTest, ReadPixelsCopiesARectangleOfTheActiveTarget) {
    // A 3 x 2 source whose red is x * 40 and green y * 100, copied 1:1 into a target.
    auto source = std::make_shared<Texture2D>(3, 2, TextureFormat::RGBA32, false);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            source->SetPixel(
                x, y, Color32(static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 100), 7, 255).ToColor());
    auto target = RenderTexture::GetTemporary(3, 2, 0, RenderTextureFormat::Default, RenderTextureReadWrite::Linear);
    EXPECT_EQ(RenderTexture::TemporaryCount(), 1);
    Graphics::Blit(*source, target.get());

    Texture2D read(4, 4);
    // Runs before SetActive on purpose, since ReadPixels has no target to read from until then.
    EXPECT_THROW(read.ReadPixels(Rect(0, 0, 2, 1), 0, 0), TextureError); // nothing active
    RenderTexture::SetActive(target);
    // Copies the 2 x 2 block at (1, 0) to (2, 1). Pixel (1, 0) has red 40 and lands at index 1 * 4
    // + 2; pixel (2, 1) has red 80 and green 100 and lands at (3, 2).
    read.ReadPixels(Rect(1, 0, 2, 2), 2, 1);
    EXPECT_EQ(read.GetPixels32()[1 * 4 + 2], Color32(40, 0, 7, 255));
    EXPECT_EQ(read.GetPixels32()[2 * 4 + 3], Color32(80, 100, 7, 255));
    EXPECT_EQ(read.GetPixels32()[0], Color32(0, 0, 0, 0)); // outside the block

    // Columns 2 and 3 are asked for, but the target is only 3 wide. In the next call the source
    // fits, but columns 3 and 4 do not fit a texture 4 wide.
    EXPECT_THROW(read.ReadPixels(Rect(2, 0, 2, 1), 0, 0), TextureError); // leaves the target
    EXPECT_THROW(read.ReadPixels(Rect(0, 0, 2, 2), 3, 0), TextureError); // does not fit here

    RenderTexture::ReleaseTemporary(target);
    EXPECT_EQ(RenderTexture::TemporaryCount(), 0);
    // Releasing the same target twice only logs a warning. The local pointer still holds the
    // object, so it remains valid here.
    RenderTexture::ReleaseTemporary(target);
    EXPECT_EQ(log->Count(LogType::Warning), 1u);
}

TEST_F(RenderTextureTest, HdrTargetsKeepFloats) {
    auto source = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBAFloat, false);
    // Red lies above 1 to show that neither the blit nor the float target clamps it, as 8-bit
    // storage would.
    source->SetPixel(0, 0, Color(2.5f, 0.25f, 0.0f, 1.0f));
    RenderTexture hdr(1, 1, 0, RenderTextureFormat::ARGBFloat);
    Graphics::Blit(*source, &hdr);
    ExpectColorNear(hdr.PixelData().Get(0, 0), Color(2.5f, 0.25f, 0.0f, 1.0f));
}

TEST(TextureScaleTest, RescalesThePixelsThemselves) {
    Texture2D texture(2, 1, TextureFormat::RGBA32);
    texture.SetPixels(std::vector<Color>{Color::Black(), Color::White()});
    texture.wrapMode = TextureWrapMode::Repeat; // scaling clamps whatever the mode
    ASSERT_TRUE(TextureScale::Bilinear(texture, 4, 2));
    EXPECT_EQ(texture.Width(), 4);
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_EQ(texture.Format(), TextureFormat::RGBA32);
    const auto pixels = texture.GetPixels32();
    // The clamped result; with the texture's own Repeat mode the row would be 64, 64, 191, 191.
    // Both rows are equal because the source has only one.
    const std::uint8_t expected[] = {0, 64, 191, 255};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(pixels[y * 4 + x].r, expected[x]) << x << "," << y;

    ASSERT_TRUE(TextureScale::Point(texture, 2, 1));
    // Going from 4 to 2 pixels, the centres fall at 0.5 * 2 = 1 and 1.5 * 2 = 3, so pixels 1 and 3
    // are taken: 64 and 255.
    EXPECT_EQ(texture.GetPixels32()[0].r, 64);
    EXPECT_EQ(texture.GetPixels32()[1].r, 255);

    // An empty size returns false, while a texture that is no longer readable throws. The size
    // stays unchanged in both cases.
    EXPECT_FALSE(TextureScale::Bilinear(texture, 0, 1));
    EXPECT_EQ(texture.Width(), 2);
    texture.Apply(false, true);
    EXPECT_THROW(TextureScale::Bilinear(texture, 4, 4), TextureError);
    EXPECT_EQ(texture.Width(), 2);
}

} // namespace
} // namespace Engine
