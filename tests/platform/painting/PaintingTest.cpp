/*
 * Checks that a ray cast by the painter reaches a canvas through its mesh collider and colours the
 * right pixels of the canvas's texture. The fixture builds a scaled quad with collider, renderer
 * and canvas, and a separate object carrying the painter. Prepare must succeed on the canvas
 * before a dab can land. PaintAlong then finds the hit, the canvas records a dab, and the painter
 * records a stroke whether or not paint was applied.
 */
#include "engine/mesh/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "platform/painting/PaintCanvas.h"
#include "platform/painting/PointerPainter.h"

#include "tests/support/QuadMesh.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Engine;
using namespace Platform::Painting;

using TestSupport::UnitQuad;

class PaintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTests();
        Physics::ResetForTests();
        gem = GameObject::Create("gem");
        // The expected coordinates rest on this placement: the quad covers x and y from 0 to 4 at
        // z = 2, so a texture coordinate is the world position divided by 4. Rays starting at z =
        // -5 travel 7 units to reach it.
        gem->GetTransform()->SetPosition({0, 0, 2});
        gem->GetTransform()->SetLocalScale({4, 4, 1});
        gem->AddComponent<MeshCollider>()->SetSharedMesh(UnitQuad());
        renderer = gem->AddComponent<MeshRenderer>();
        rock = std::make_shared<Material>(Shader::Find("Standard"));
        renderer->SetSharedMaterial(rock);
        canvas = gem->AddComponent<PaintCanvas>();
        canvas->textureWidth = 16;
        canvas->textureHeight = 16;
        painter = GameObject::Create("tool")->AddComponent<PointerPainter>();
        painter->brushSize = 3.0f;
        painter->brushColor = Color::Red();
    }
    void TearDown() override {
        FrameLoop::ResetForTests();
        Physics::ResetForTests();
        Shader::ResetForTests();
    }
    Ref<GameObject> gem;
    Ref<MeshRenderer> renderer;
    std::shared_ptr<Material> rock;
    Ref<PaintCanvas> canvas;
    Ref<PointerPainter> painter;
};

TEST_F(PaintingTest, ADabLandsAtTheTextureCoordinateOfTheMeshHit) {
    ASSERT_TRUE(canvas->Prepare());
    // The canvas shows its own texture through its renderer's own material; the shared one is untouched.
    EXPECT_EQ(renderer->SharedMaterial()->MainTexture(), canvas->PaintTexture());
    EXPECT_EQ(rock->MainTexture(), nullptr);

    // A trigger in front (a polish cell) does not stop the paint.
    auto cell = GameObject::Create("cell");
    cell->GetTransform()->SetPosition({1, 3, 1});
    cell->AddComponent<BoxCollider>()->SetIsTrigger(true);

    ASSERT_TRUE(painter->PaintAlong(Ray(Vector3(1.1f, 3.1f, -5), Vector3(0, 0, 1)), 99.0f));
    ASSERT_EQ(canvas->Dabs().size(), 1u);
    const PaintDab& dab = canvas->Dabs()[0];
    // The hit at x = 1.1 gives 1.1 / 4 = 0.275, and y = 3.1 gives 0.775. On 16 pixels these are
    // 4.4 and 12.4, cut down to pixel (4, 12).
    EXPECT_NEAR(dab.textureCoord.x, 0.275f, 1e-5f);
    EXPECT_NEAR(dab.textureCoord.y, 0.775f, 1e-5f);
    EXPECT_EQ(dab.pixel, Vector2(4.0f, 12.0f));
    const auto& texture = *canvas->PaintTexture();
    // A brush size of 3 is a diameter. From the centre (4, 12), pixel (3, 11) is about 1.41 away
    // and is painted, while (6, 12) at 2 and (2, 10) at about 2.83 are not.
    EXPECT_EQ(texture.GetPixel(4, 12).r, 1.0f);
    EXPECT_EQ(texture.GetPixel(3, 11).r, 1.0f); // within the brush's 1.5 pixels
    EXPECT_EQ(texture.GetPixel(6, 12).r, 0.0f);
    EXPECT_EQ(texture.GetPixel(2, 10).r, 0.0f); // the square's corner lies outside the disc
    ASSERT_EQ(painter->Strokes().size(), 1u);
    EXPECT_EQ(painter->Strokes()[0].canvas, canvas);
}

TEST_F(PaintingTest, NothingIsPaintedOffTheCanvasBeyondTheRayOrOnACanvasNotReady) {
    // Not prepared yet.
    EXPECT_FALSE(painter->PaintAlong(Ray(Vector3(1, 3, -5), Vector3(0, 0, 1)), 99.0f));
    canvas->Prepare();
    EXPECT_FALSE(painter->PaintAlong(Ray(Vector3(9, 9, -5), Vector3(0, 0, 1)), 99.0f));
    // The ray points at the canvas but is limited to 6 units, one short of the 7 it needs.
    EXPECT_FALSE(painter->PaintAlong(Ray(Vector3(1, 3, -5), Vector3(0, 0, 1)), 6.0f));
    canvas->SetEnabled(false);
    EXPECT_FALSE(painter->PaintAlong(Ray(Vector3(1, 3, -5), Vector3(0, 0, 1)), 99.0f));
    EXPECT_TRUE(canvas->Dabs().empty());
    // Failed attempts count as strokes too. The second ray passed outside the 4 by 4 quad, so its
    // stroke names no canvas.
    EXPECT_EQ(painter->Strokes().size(), 4u);
    EXPECT_EQ(painter->Strokes()[1].canvas, nullptr);

    // Without a material there is nothing to paint into.
    auto bare = GameObject::Create("bare");
    bare->AddComponent<MeshRenderer>();
    EXPECT_FALSE(bare->AddComponent<PaintCanvas>()->Prepare());
}

} // namespace
