/*
 * Cuts sprites from a 64x32 texture and checks what they report, then checks the edge rules of the
 * rectangle type they are built on. The pivot goes in as a fraction of the rectangle and can be
 * read back both in pixels and as that fraction. A rectangle that is empty, negative or reaches
 * past the texture makes creation throw.
 */
#include "engine/core/ArgumentNullError.h"
#include "engine/texture/Sprite.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Engine {
namespace {

TEST(SpriteTest, KeepsItsRectanglePivotAndTexture) {
    auto texture = std::make_shared<Texture2D>(64, 32);
    const auto sprite = Sprite::Create(texture, Rect(8, 4, 16, 20), Vector2(0.5f, 0.25f), 50.0f);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Texture(), texture);
    EXPECT_EQ(sprite->Rect(), Rect(8, 4, 16, 20));
    EXPECT_EQ(sprite->TextureRect(), Rect(8, 4, 16, 20));
    // 0.5 * 16 = 8 and 0.25 * 20 = 5: pixels counted from the sprite rectangle's own corner, not
    // from the texture's.
    EXPECT_EQ(sprite->Pivot(), Vector2(8.0f, 5.0f));
    EXPECT_EQ(sprite->NormalizedPivot(), Vector2(0.5f, 0.25f));
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 50.0f);
    EXPECT_FLOAT_EQ(Sprite::Create(texture, Rect(0, 0, 64, 32), Vector2(0, 0))->PixelsPerUnit(), 100.0f);
}

TEST(SpriteTest, RefusesARectangleThatLeavesTheTexture) {
    auto texture = std::make_shared<Texture2D>(64, 32);
    texture->SetName("atlas");
    // The second has the right size but ends at 1 + 32 = 33, one row too high.
    const Rect refused[] = {{0, 0, 65, 32}, {0, 1, 64, 32}, {-1, 0, 10, 10}, {0, 0, 0, 10}, {0, 0, 10, -1}};
    for (const auto& rect : refused)
        EXPECT_THROW(Sprite::Create(texture, rect, Vector2(0.5f, 0.5f)), std::invalid_argument);
    try {
        Sprite::Create(texture, Rect(0, 0, 100, 50.5f), Vector2(0.5f, 0.5f));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Could not create a sprite of (0, 0, 100, 50.5) from texture 'atlas' of 64x32.");
    }
    EXPECT_THROW(Sprite::Create(nullptr, Rect(0, 0, 1, 1), Vector2(0, 0)), ArgumentNullError);
}

TEST(RectTest, EdgesAndContainment) {
    const Rect rect(2, 3, 4, 5);
    EXPECT_FLOAT_EQ(rect.XMax(), 6.0f);
    EXPECT_FLOAT_EQ(rect.YMax(), 8.0f);
    EXPECT_EQ(rect.Center(), Vector2(4.0f, 5.5f));
    EXPECT_TRUE(rect.Contains(Vector2(2.0f, 3.0f)));
    // The far edge is exclusive: x = 2 + 4 = 6 is already outside.
    EXPECT_FALSE(rect.Contains(Vector2(6.0f, 4.0f)));
}

} // namespace
} // namespace Engine
