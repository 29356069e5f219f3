/*
 * Runs small textures through pixel access, wrapping, upload, resizing, PNG and bilinear sampling,
 * and compares the results with values worked out by hand. Most tests start from the fixture's 3x2
 * ramp, where a pixel's red and green tell its coordinates, so a wrong index shows up as a wrong
 * colour. The fixture also captures the log, because some refused operations return an empty or
 * false result and log the reason, while others throw. Tests of refusals check afterwards that
 * size and pixels are unchanged.
 */
#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/texture/PngCodec.h"
#include "engine/texture/Texture2D.h"
#include "engine/texture/TextureError.h"
#include "tests/engine/texture/TextureTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

using Testing::ExpectColorNear;
using Testing::Level;

class Texture2DTest : public ::testing::Test {
protected:
    // The capture has to be in place before the test body, since tests count the exact number of
    // lines an operation logs. TearDown undoes it so the next test starts with an empty one.
    void SetUp() override { log = Log::CaptureForTests(); }
    void TearDown() override { Log::ResetForTests(); }

    // A 3 x 2 texture whose pixel (x, y) has red x/10 and green y/10.
    static std::shared_ptr<Texture2D> Ramp(TextureFormat format = TextureFormat::RGBAFloat) {
        // The float default lets values such as 0.1 come back without rounding to a byte level.
        // Mipmaps are off because the ramp is only read at full size.
        auto texture = std::make_shared<Texture2D>(3, 2, format, false);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) texture->SetPixel(x, y, Color(x / 10.0f, y / 10.0f, 0.5f, 1.0f));
        return texture;
    }

    std::shared_ptr<CaptureLogSink> log;
};

TEST_F(Texture2DTest, StartsTransparentBlackWithTheFormatsChannels) {
    const Texture2D texture(4, 3);
    EXPECT_EQ(texture.Width(), 4);
    EXPECT_EQ(texture.Height(), 3);
    EXPECT_EQ(ToString(texture.Format()), "RGBA32");
    EXPECT_TRUE(texture.IsReadable());
    EXPECT_EQ(texture.MipmapCount(), 3); // 4, 2, 1
    EXPECT_EQ(texture.GetPixel(2, 1), Color(0, 0, 0, 0));

    // The longer side decides: 1000, 500, 250, 125, 62, 31, 15, 7, 3, 1 makes 10 levels, with
    // halves rounded down.
    EXPECT_EQ(Texture2D(1000, 3, TextureFormat::RGB24).MipmapCount(), 10);
    EXPECT_EQ(Texture2D(1000, 3, TextureFormat::RGB24, false).MipmapCount(), 1);
    // A channel the format doesn't store reads as a constant: alpha is 1 for RGB24, and colour is
    // white for Alpha8.
    EXPECT_EQ(Texture2D(2, 2, TextureFormat::RGB24).GetPixel(0, 0), Color(0, 0, 0, 1));
    EXPECT_EQ(Texture2D(2, 2, TextureFormat::Alpha8).GetPixel(0, 0), Color(1, 1, 1, 0));

    // The constructor throws for a bad size, whereas Reinitialize and Resize report it by
    // returning false.
    EXPECT_THROW(Texture2D(0, 4), TextureError);
    EXPECT_THROW(Texture2D(4, Texture::MaxSize + 1), TextureError);
}

TEST_F(Texture2DTest, StoresWhatTheFormatHolds) {
    struct Case {
        TextureFormat format;
        Color expected;
    };
    // Red and alpha fall exactly on byte levels: 0.2 * 255 = 51 and 0.6 * 255 = 153. Green and
    // blue lie outside 0 to 1, so the byte formats clamp them to 1 and 0 while RGBAFloat keeps
    // them as written.
    const Color written(0.2f, 1.5f, -0.25f, 0.6f);
    const Case cases[] = {
        {TextureFormat::RGBA32, {Level(51), 1.0f, 0.0f, Level(153)}},
        {TextureFormat::ARGB32, {Level(51), 1.0f, 0.0f, Level(153)}},
        {TextureFormat::RGB24, {Level(51), 1.0f, 0.0f, 1.0f}},
        {TextureFormat::Alpha8, {1.0f, 1.0f, 1.0f, Level(153)}},
        {TextureFormat::R8, {Level(51), 0.0f, 0.0f, 1.0f}},
        {TextureFormat::RGBAFloat, written},
        {TextureFormat::PVRTC_RGBA4, {Level(51), 1.0f, 0.0f, Level(153)}},
        {TextureFormat::ETC_RGB4, {Level(51), 1.0f, 0.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.format)));
        Texture2D texture(1, 1, c.format);
        texture.SetPixel(0, 0, written);
        EXPECT_EQ(texture.GetPixel(0, 0), c.expected);
    }
}

TEST_F(Texture2DTest, CoordinatesOutsideFollowTheWrapMode) {
    auto texture = Ramp();
    struct Case {
        TextureWrapMode wrap;
        int x;
        int expectedX;
    };
    // With width 3, Repeat takes -1 to 2 and 4 to 1. Mirror reflects without end, repeating the
    // edge pixel: -1 gives 0, 3 gives 2, 5 gives 0. MirrorOnce reflects about zero one time, so -2
    // gives 1, and then clamps, so 7 gives 2.
    const Case cases[] = {
        {TextureWrapMode::Repeat, -1, 2}, {TextureWrapMode::Repeat, 4, 1},    {TextureWrapMode::Clamp, -5, 0},
        {TextureWrapMode::Clamp, 9, 2},   {TextureWrapMode::Mirror, -1, 0},    {TextureWrapMode::Mirror, 3, 2},
        {TextureWrapMode::Mirror, 5, 0},  {TextureWrapMode::MirrorOnce, -2, 1}, {TextureWrapMode::MirrorOnce, 7, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.wrap)) + " x=" + std::to_string(c.x));
        texture->wrapMode = c.wrap;
        EXPECT_FLOAT_EQ(texture->GetPixel(c.x, 1).r, c.expectedX / 10.0f);
    }
    // The loop leaves the last case's mode behind, so it is set again here. Writes wrap by the
    // same rule as reads.
    texture->wrapMode = TextureWrapMode::Repeat;
    texture->SetPixel(-1, 2, Color::White()); // wraps to (2, 0)
    EXPECT_EQ(texture->GetPixel(2, 0), Color::White());
}

TEST_F(Texture2DTest, PixelArraysRunRowByRowFromTheBottom) {
    auto texture = Ramp();
    const auto all = texture->GetPixels();
    ASSERT_EQ(all.size(), 6u);
    // The index is y * width + x, so entry 1 is pixel (1, 0) and entry 3 is (0, 1), the start of
    // the second row.
    EXPECT_FLOAT_EQ(all[1].r, 0.1f);
    EXPECT_FLOAT_EQ(all[3].g, 0.1f);
    EXPECT_FLOAT_EQ(all[3].r, 0.0f);

    // The arguments are x, y, width and height. The block holds (1, 1) and then (2, 1), packed
    // without the rest of the row.
    const auto block = texture->GetPixels(1, 1, 2, 1);
    ASSERT_EQ(block.size(), 2u);
    EXPECT_FLOAT_EQ(block[0].r, 0.1f);
    EXPECT_FLOAT_EQ(block[1].r, 0.2f);
    EXPECT_FLOAT_EQ(block[1].g, 0.1f);

    texture->SetPixels(0, 0, 2, 1, std::vector<Color>{Color::Red(), Color::Blue()});
    EXPECT_EQ(texture->GetPixel(1, 0), Color::Blue());
    EXPECT_FLOAT_EQ(texture->GetPixel(2, 0).r, 0.2f); // outside the block: untouched

    Texture2D bytes(2, 1);
    bytes.SetPixels32(std::vector<Color32>{{1, 2, 3, 4}, {250, 251, 252, 253}});
    // Byte colours go in and out of RGBA32 without loss, which a trip through float need not
    // promise.
    EXPECT_EQ(bytes.GetPixels32()[1], Color32(250, 251, 252, 253));
    EXPECT_EQ(bytes.GetPixel(0, 0), Color(Level(1), Level(2), Level(3), Level(4)));
}

TEST_F(Texture2DTest, RefusesBlocksOutsideAndArraysOfTheWrongSize) {
    auto texture = Ramp();
    // Blocks don't wrap as single pixels do: starting at x = 2 with width 2 ends at 4, past the
    // width of 3, and is refused.
    EXPECT_THROW(texture->GetPixels(2, 0, 2, 1), TextureError);
    EXPECT_THROW(texture->GetPixels(-1, 0, 1, 1), TextureError);
    // The array must hold exactly 3 * 2 = 6 entries; 5 is too few and 7 below is too many.
    EXPECT_THROW(texture->SetPixels(std::vector<Color>(5)), TextureError);
    EXPECT_THROW(texture->SetPixels32(std::vector<Color32>(7)), TextureError);
    // The refused writes changed nothing: the ramp value is still there.
    EXPECT_FLOAT_EQ(texture->GetPixel(1, 0).r, 0.1f);
}

TEST_F(Texture2DTest, ApplyIsRecordedAndCanCloseTheCpuSide) {
    auto texture = Ramp(TextureFormat::RGBA32);
    texture->SetName("icon");
    texture->Apply();
    EXPECT_EQ(texture->ApplyCount(), 1);
    EXPECT_TRUE(texture->IsReadable());

    // The second argument closes the CPU side. This still counts as an apply, but from here on the
    // pixel accessors throw.
    texture->Apply(false, true);
    EXPECT_EQ(texture->ApplyCount(), 2);
    EXPECT_FALSE(texture->IsReadable());
    EXPECT_THROW(texture->GetPixel(0, 0), TextureError);
    EXPECT_THROW(texture->GetPixels(), TextureError);
    EXPECT_THROW(texture->SetPixel(0, 0, Color::Red()), TextureError);
    // The device still holds the pixels.
    EXPECT_EQ(texture->PixelData().Get32(1, 0).r, 26); // 0.1 rounded to a byte level

    // Encoding an unreadable texture returns an empty result and logs an error instead of
    // throwing. The accessors above logged nothing, so this is the only line.
    EXPECT_TRUE(texture->EncodeToPNG().empty());
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(log->Lines()[0].type, LogType::Error);
    EXPECT_NE(log->Lines()[0].message.find("'icon' is not readable"), std::string::npos);
}

TEST_F(Texture2DTest, ReinitializeGivesABlankTextureOrRefusesTheSize) {
    auto texture = Ramp(TextureFormat::RGBA32);
    EXPECT_TRUE(texture->Resize(5, 7));
    EXPECT_EQ(texture->Width(), 5);
    EXPECT_EQ(texture->Height(), 7);
    // The far corner of the new 5x7 area is blank rather than a wrapped or stretched ramp pixel.
    EXPECT_EQ(texture->GetPixel(4, 6), Color(0, 0, 0, 0));

    EXPECT_TRUE(texture->Reinitialize(2, 2, TextureFormat::RGB24, true));
    EXPECT_EQ(texture->Format(), TextureFormat::RGB24);
    // A 2x2 texture with mipmaps has two levels, 2 and 1.
    EXPECT_EQ(texture->MipmapCount(), 2);

    EXPECT_FALSE(texture->Reinitialize(0, 3));
    EXPECT_FALSE(texture->Resize(3, Texture::MaxSize + 1));
    // Both refusals left the 2x2 texture from the successful call in place.
    EXPECT_EQ(texture->Width(), 2);
}

TEST_F(Texture2DTest, EncodesAndLoadsPng) {
    Texture2D rgba(3, 2);
    // Every byte differs, so a swapped channel, a flipped row or a lost alpha would show in the
    // comparison after the round trip.
    rgba.SetPixels32(std::vector<Color32>{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12},
                                          {13, 14, 15, 16}, {17, 18, 19, 20}, {21, 22, 23, 255}});
    const auto png = rgba.EncodeToPNG();
    // The target starts with another size and format on purpose: loading replaces both with those
    // of the image.
    auto loaded = std::make_shared<Texture2D>(2, 2, TextureFormat::RGB24);
    ASSERT_TRUE(loaded->LoadImage(png));
    EXPECT_EQ(loaded->Width(), 3);
    EXPECT_EQ(loaded->Height(), 2);
    EXPECT_EQ(loaded->Format(), TextureFormat::RGBA32);
    EXPECT_EQ(loaded->GetPixels32(), rgba.GetPixels32());
    // LoadImage applies the pixels itself, so the caller needs no Apply of its own.
    EXPECT_EQ(loaded->ApplyCount(), 1);

    // A format without alpha encodes RGB.
    Texture2D rgb(1, 1, TextureFormat::RGB24);
    // The alpha of 0 is dropped by RGB24, so the decoded pixel comes back opaque with 255.
    rgb.SetPixel(0, 0, Color(Level(10), Level(20), Level(30), 0.0f));
    const auto decoded = PngCodec::Decode(rgb.EncodeToPNG());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_FALSE(decoded->hasAlpha);
    EXPECT_EQ(decoded->pixels[0], Color32(10, 20, 30, 255));

    // The second argument closes the CPU side after loading, as it does for Apply.
    ASSERT_TRUE(loaded->LoadImage(png, true));
    EXPECT_FALSE(loaded->IsReadable());
}

TEST_F(Texture2DTest, LoadImageOfBadDataLeavesTheTextureAsItWas) {
    auto texture = Ramp(TextureFormat::RGBA32);
    const auto before = texture->GetPixels32();
    // The first four bytes match a PNG signature and the rest doesn't, so the data fails only
    // after a promising start.
    const std::vector<std::uint8_t> garbage{0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(texture->LoadImage(garbage));
    EXPECT_FALSE(texture->LoadImage({}));
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Format(), TextureFormat::RGBA32);
    EXPECT_EQ(texture->GetPixels32(), before);
    EXPECT_EQ(texture->ApplyCount(), 0);
    // One line for each refused load, the garbage and the empty input.
    EXPECT_EQ(log->Lines().size(), 2u);
}

TEST_F(Texture2DTest, BilinearSamplesBetweenPixelCentres) {
    auto texture = Ramp();
    // Clamp matters for the last sample: u = 1 lands at 1 * 3 - 0.5 = 2.5, between column 2 and a
    // column outside. Repeat would blend in column 0 there. The middle sample lands at 0.5 in both
    // directions and averages four pixels.
    texture->wrapMode = TextureWrapMode::Clamp;
    // Centre of pixel (1, 0) is u = 1.5 / 3, v = 0.5 / 2.
    ExpectColorNear(texture->GetPixelBilinear(0.5f, 0.25f), Color(0.1f, 0.0f, 0.5f, 1.0f));
    // Halfway between the centres of (0, 0), (1, 0), (0, 1), (1, 1).
    ExpectColorNear(texture->GetPixelBilinear(1.0f / 3.0f, 0.5f), Color(0.05f, 0.05f, 0.5f, 1.0f));
    // Beyond the last centre, clamped.
    ExpectColorNear(texture->GetPixelBilinear(1.0f, 1.0f), Color(0.2f, 0.1f, 0.5f, 1.0f));
}

} // namespace
} // namespace Engine
