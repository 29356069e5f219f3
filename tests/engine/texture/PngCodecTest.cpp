/*
 * Encodes and decodes images with PngCodec and compares them pixel by pixel, with random pixels
 * for round trips and with files from the PngFixture writer for the formats to be read. Decoded
 * pixels are RGBA with the bottom row first, while a PNG file starts with the top row, so expected
 * values are listed in flipped row order. The failure tests start from a valid file, damage it in
 * one way, and expect an empty result with a reason. Two further tests pin the decoding budget at
 * its exact edge and the encoder's own refusals.
 */
#include "engine/texture/PngCodec.h"
#include "tests/engine/texture/PngFixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace Engine {
namespace {

// The seed makes a run repeatable, but the values may differ between compilers, because the
// distribution's algorithm and the order of the four calls are not fixed by the standard. Tests
// should compare with the returned pixels and not with literal values.
std::vector<Color32> RandomPixels(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    // The distribution is not defined for 8-bit types, so it draws an int from 0 to 255 that is
    // cast afterwards.
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<Color32> pixels(count);
    for (auto& p : pixels)
        p = Color32(static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(byte(random)),
                    static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(byte(random)));
    return pixels;
}

// The checksum PNG chunks carry, computed bit by bit. It starts from all ones and is inverted at
// the end.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // When the lowest bit is 1, 0u - 1u gives a mask of all ones and the polynomial is mixed
        // in; when it is 0, the mask is 0 and only the shift remains.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites four existing bytes, highest first: 16000 is 0x3E80 and becomes 00 00 3E 80. The
// vector is not grown, so at + 3 must lie inside it.
void PutBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

TEST(PngCodecTest, RoundTripsExactlyAtOddSizes) {
    struct Case {
        std::int32_t width;
        std::int32_t height;
        bool alpha;
    };
    // Widths such as 3, 7 and 17, single rows and single columns bring out mistakes in row length
    // or row flipping that an even square would hide.
    const Case cases[] = {{1, 1, true}, {3, 5, true}, {17, 9, false}, {64, 1, false}, {1, 33, true}, {7, 7, false}};
    std::uint32_t seed = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.alpha ? " RGBA" : " RGB"));
        const auto pixels = RandomPixels(static_cast<std::size_t>(c.width) * c.height, seed++);
        const auto png = PngCodec::Encode(c.width, c.height, pixels, c.alpha);
        ASSERT_FALSE(png.empty());
        const auto image = PngCodec::Decode(png);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        EXPECT_EQ(image->hasAlpha, c.alpha);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            // Without an alpha channel the random alpha is lost in the file, and the decoder fills
            // in 255.
            const Color32 expected(pixels[i].r, pixels[i].g, pixels[i].b, c.alpha ? pixels[i].a : 255);
            ASSERT_EQ(image->pixels[i], expected) << "pixel " << i;
        }
    }
}

TEST(PngCodecTest, TheFilesFirstRowIsTheTopOfTheTexture) {
    Testing::PngFixture f;
    f.colorType = PNG_COLOR_TYPE_RGB;
    f.width = 1;
    f.height = 2;
    // Each inner list is one row of the file, so blue is written first and must end up at the
    // higher index.
    f.rows = {{0, 0, 255}, {255, 0, 0}}; // blue on top of red
    const auto image = PngCodec::Decode(Testing::WritePng(f));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->pixels[0], Color32(255, 0, 0, 255)); // bottom row first
    EXPECT_EQ(image->pixels[1], Color32(0, 0, 255, 255));
}

TEST(PngCodecTest, DecodesEveryColourTypeToRgba8) {
    struct Case {
        const char* name;
        Testing::PngFixture fixture;
        std::vector<Color32> expected; // bottom row first
        bool hasAlpha;
    };
    auto fixture = [](int colorType, int depth, std::uint32_t w, std::uint32_t h,
                      std::vector<std::vector<std::uint8_t>> rows) {
        Testing::PngFixture f;
        f.colorType = colorType;
        f.bitDepth = depth;
        f.width = w;
        f.height = h;
        f.rows = std::move(rows);
        return f;
    };
    std::vector<Case> cases;
    cases.push_back({"grey 8", fixture(PNG_COLOR_TYPE_GRAY, 8, 2, 1, {{0, 200}}),
                     {{0, 0, 0, 255}, {200, 200, 200, 255}}, false});
    // 2-bit grey: levels 0, 1, 2, 3 are 0, 85, 170, 255.
    cases.push_back({"grey 2", fixture(PNG_COLOR_TYPE_GRAY, 2, 4, 1, {{0b00011011}}),
                     {{0, 0, 0, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}, {255, 255, 255, 255}}, false});
    cases.push_back({"grey alpha 8", fixture(PNG_COLOR_TYPE_GRAY_ALPHA, 8, 1, 1, {{90, 30}}), {{90, 90, 90, 30}},
                     true});
    // 16 bits: x * 257 scales to x.
    cases.push_back({"rgb 16", fixture(PNG_COLOR_TYPE_RGB, 16, 1, 1, {{0x12, 0x12, 0xAB, 0xAB, 0xFF, 0xFF}}),
                     {{0x12, 0xAB, 0xFF, 255}}, false});
    cases.push_back({"rgba 16", fixture(PNG_COLOR_TYPE_RGB_ALPHA, 16, 1, 1, {{1, 1, 2, 2, 3, 3, 4, 4}}),
                     {{1, 2, 3, 4}}, true});
    {
        // The row holds palette indices, so 2, 0, 1 yields the third, first and second colours.
        auto f = fixture(PNG_COLOR_TYPE_PALETTE, 8, 3, 1, {{2, 0, 1}});
        f.palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
        f.paletteAlpha = {255, 128}; // entry 2 has no alpha entry: opaque
        cases.push_back({"palette with tRNS", f, {{70, 80, 90, 255}, {10, 20, 30, 255}, {40, 50, 60, 128}}, true});
    }
    {
        // One bit a pixel, from the top bit down: index 0, then index 1. The other six bits only
        // pad the byte.
        auto f = fixture(PNG_COLOR_TYPE_PALETTE, 1, 2, 1, {{0b01000000}});
        f.palette = {{1, 2, 3}, {4, 5, 6}};
        cases.push_back({"palette 1-bit", f, {{1, 2, 3, 255}, {4, 5, 6, 255}}, false});
    }
    {
        auto f = fixture(PNG_COLOR_TYPE_GRAY, 8, 2, 1, {{7, 9}});
        f.greyTransparent = true;
        // Pixels of exactly this grey become fully transparent and the others stay opaque, so the
        // image counts as having alpha.
        f.transparentGrey = 7;
        cases.push_back({"grey with tRNS", f, {{7, 7, 7, 0}, {9, 9, 9, 255}}, true});
    }
    {
        // Interlaced: 3x3 so that several passes hold pixels.
        auto f = fixture(PNG_COLOR_TYPE_RGB, 8, 3, 3, {});
        std::vector<Color32> expected(9);
        for (std::uint8_t row = 0; row < 3; ++row) {
            std::vector<std::uint8_t> bytes;
            for (std::uint8_t x = 0; x < 3; ++x) {
                const std::uint8_t v = static_cast<std::uint8_t>(row * 3 + x);
                bytes.insert(bytes.end(), {v, static_cast<std::uint8_t>(v + 100), static_cast<std::uint8_t>(v + 200)});
                // Flips the rows: the file's row 0 lands at indices 6 to 8 and its row 2 at 0 to
                // 2. The highest value is 8 + 200 = 208, so no sum wraps.
                expected[(2 - row) * 3 + x] = Color32(v, static_cast<std::uint8_t>(v + 100),
                                                      static_cast<std::uint8_t>(v + 200), 255);
            }
            f.rows.push_back(bytes);
        }
        f.interlaced = true;
        cases.push_back({"interlaced rgb", f, expected, false});
    }

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto image = PngCodec::Decode(Testing::WritePng(c.fixture), &error);
        ASSERT_TRUE(image.has_value()) << error;
        EXPECT_EQ(image->width, static_cast<std::int32_t>(c.fixture.width));
        EXPECT_EQ(image->height, static_cast<std::int32_t>(c.fixture.height));
        EXPECT_EQ(image->hasAlpha, c.hasAlpha);
        ASSERT_EQ(image->pixels.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(image->pixels[i], c.expected[i]) << i;
    }
}

class PngDecodeFailureTest : public ::testing::Test {
protected:
    void SetUp() override { valid = PngCodec::Encode(5, 4, RandomPixels(20, 7), true); }

    // A refusal must return no image and also fill in the reason.
    static void ExpectRefused(const std::vector<std::uint8_t>& data) {
        std::string error;
        EXPECT_FALSE(PngCodec::Decode(data, &error).has_value());
        EXPECT_FALSE(error.empty());
    }

    std::vector<std::uint8_t> valid;
};

TEST_F(PngDecodeFailureTest, RefusesGarbageAndEveryTruncation) {
    ExpectRefused({});
    ExpectRefused({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
    std::vector<std::uint8_t> noise(valid.size());
    std::mt19937 random(3);
    // The cast keeps the low eight bits of each draw.
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());
    ExpectRefused(noise);
    // A real signature followed by noise.
    std::copy(valid.begin(), valid.begin() + 8, noise.begin());
    ExpectRefused(noise);
    // The last lengths cut only into the closing IEND chunk, so a file whose pixels are all
    // present is still refused when its end is missing.
    for (std::size_t length = 0; length < valid.size(); ++length) {
        SCOPED_TRACE("first " + std::to_string(length) + " bytes");
        ExpectRefused({valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length)});
    }
}

TEST_F(PngDecodeFailureTest, RefusesDamagedImageData) {
    // The byte after IHDR (8 + 25) starts the next chunk; damage a byte inside the IDAT data instead.
    auto damaged = valid;
    // IEND takes the last 12 bytes and the checksum before it 4 more, so size - 20 is the fourth
    // byte from the end of the image data. The chunk's checksum is left as it was and no longer
    // matches.
    damaged[damaged.size() - 20] ^= 0xFF;
    ExpectRefused(damaged);
}

TEST_F(PngDecodeFailureTest, RefusesSizesBeyondTheLimitOrBeyondItsData) {
    // A header claiming 16000 x 16000 (with a valid checksum) over a few bytes of data: refused before any
    // allocation for the image.
    auto huge = valid;
    // The signature takes 8 bytes, the chunk length 4 and the chunk type 4, so the width starts at
    // 16 and the height at 20.
    PutBigEndian(huge, 16, 16000);
    PutBigEndian(huge, 20, 16000);
    // The checksum covers the type and the 13 data bytes but not the length: 17 bytes from offset
    // 12, so it is stored at 29. Without a new one the header would fail its checksum, and the
    // size would not be what is tested.
    PutBigEndian(huge, 29, Crc32(huge.data() + 12, 17));
    std::string error;
    EXPECT_FALSE(PngCodec::Decode(huge, &error).has_value());
    // 16000 x 16000 is also far beyond the pixel budget, so this message shows that the size is
    // compared with the data first.
    EXPECT_EQ(error, "the image is larger than its data");

    Testing::PngFixture wide;
    wide.colorType = PNG_COLOR_TYPE_GRAY;
    // A single row of 16385 pixels is nowhere near the pixel budget, so the width itself has to be
    // refused.
    wide.width = 16385;
    wide.rows = {std::vector<std::uint8_t>(16385, 0)};
    ExpectRefused(Testing::WritePng(wide));
}

TEST_F(PngDecodeFailureTest, RefusesAnImageBeyondThePixelBudgetHoweverWellItCompresses) {
    // All black, one bit a pixel: a few kilobytes that would decode to 4097 x 4096 x 4 bytes.
    Testing::PngFixture bomb;
    bomb.colorType = PNG_COLOR_TYPE_GRAY;
    bomb.bitDepth = 1;
    bomb.width = 4097;
    bomb.height = 4096;
    // 4097 bits need (4097 + 7) / 8 = 513 bytes a row.
    bomb.rows.assign(bomb.height, std::vector<std::uint8_t>((bomb.width + 7) / 8, 0));
    const auto file = Testing::WritePng(bomb);
    // Makes sure that the file really is small, so that its size alone gives no hint of the
    // decoded size.
    ASSERT_LT(file.size(), 64u * 1024);
    std::string error;
    EXPECT_FALSE(PngCodec::Decode(file, &error).has_value());
    // The budget is 64 MiB / 4 bytes = 16777216 pixels, or 4096 x 4096. One more column adds 4096
    // pixels and goes over it.
    EXPECT_EQ(error, "the image has more pixels than the decoding budget (64 MiB of RGBA)");

    // Exactly the budget still decodes.
    bomb.width = 4096;
    bomb.rows.assign(bomb.height, std::vector<std::uint8_t>(bomb.width / 8, 0));
    const auto image = PngCodec::Decode(Testing::WritePng(bomb), &error);
    ASSERT_TRUE(image.has_value()) << error;
    EXPECT_EQ(image->pixels.size(), 4096u * 4096u);
}

TEST(PngEncodeTest, RefusesAPixelCountThatDoesNotMatch) {
    std::string error;
    EXPECT_TRUE(PngCodec::Encode(2, 2, std::vector<Color32>(3), true, &error).empty());
    EXPECT_FALSE(error.empty());
    // Zero pixels do match 0 x 1, so this is refused for the empty size and not for the count. The
    // error argument may be left out.
    EXPECT_TRUE(PngCodec::Encode(0, 1, {}, true).empty());
}

} // namespace
} // namespace Engine
