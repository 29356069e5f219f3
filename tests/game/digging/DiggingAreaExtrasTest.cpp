/*
 * Checks digging components on small scenes built in code, mostly by shooting rays along z and
 * reading back what changed. For rubbing, the scene is a root with tagged box children, and the
 * result is which of them still exist and how many are left to rub. For painting, AtPixel turns a
 * pixel of the quad's texture into a ray, DrawSpriteAndCollider paints where it hits, and Count
 * and At read the working texture. Paint, the last position and the fill timer carry over between
 * calls within a test, so later counts are running totals.
 */
#include "engine/mesh/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/digging/DrawCollider.h"
#include "game/digging/RubbableObject.h"
#include "game/digging/SlicedRockBehaviour.h"
#include "tests/game/crafting/StationHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;
using Tirvane::Digging::DrawCollider;

// Starts at z = -5, in front of the scenes here, which lie around z = 0 and beyond, so x and y
// alone choose what is hit.
Engine::Ray AlongZ(float x, float y) { return Engine::Ray(Vector3(x, y, -5.0f), Vector3(0.0f, 0.0f, 1.0f)); }

Ref<GameObject> BoxChild(GameObject& parent, const std::string& name, const std::string& tag, const Vector3& at) {
    auto child = GameObject::Create(name);
    child->SetTag(tag);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    child->GetTransform()->SetLocalPosition(at);
    // Reaches 0.25 to each side of the child's position, so a ray at x = 0 misses a box at x = 3.
    child->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(0.5f));
    return child;
}

class DiggingAreaExtrasTest : public GameTests::StationHarness {};

TEST_F(DiggingAreaExtrasTest, RubbingDestroysTheTaggedChildrenOnTheRayWhileHeld) {
    auto root = GameObject::Create("Rubbable");
    auto rubbable = root->AddComponent<Tirvane::Digging::DiggableObject>();
    rubbable->_rubbableTag = "Rub";
    const auto near = BoxChild(*root, "Near", "Rub", Vector3(0.0f, 0.0f, 0.0f));
    const auto far = BoxChild(*root, "Far", "Rub", Vector3(0.0f, 0.0f, 2.0f));
    const auto aside = BoxChild(*root, "Aside", "Rub", Vector3(3.0f, 0.0f, 0.0f));
    const auto untagged = BoxChild(*root, "Untagged", "Untagged", Vector3(0.0f, 0.0f, 1.0f));
    const auto grandchild = BoxChild(*near, "Grandchild", "Rub", Vector3(0.0f, 0.0f, 0.5f));
    BoxChild(*root, "Hidden", "Rub", Vector3(6.0f, 0.0f, 0.0f))->SetActive(false);
    StepFrame();
    // Near, Far and Aside. Untagged has another tag, Grandchild is not a direct child of the root,
    // and Hidden is inactive.
    EXPECT_EQ(rubbable->_triggersCount, 3);

    rubbable->CastRay(AlongZ(0.0f, 0.0f));
    EXPECT_TRUE(near);

    // The press stays down for the rest of the test, so the last ray rubs without a new one.
    PressAtScreen(Engine::Vector2(1.0f, 1.0f));
    StepFrame();
    rubbable->CastRay(AlongZ(0.0f, 0.0f));
    // At once, every tagged direct child along the ray; the untagged one stays, the grandchild goes with its parent.
    EXPECT_FALSE(near);
    EXPECT_FALSE(far);
    EXPECT_FALSE(grandchild);
    EXPECT_TRUE(untagged);
    // 3 - 2: Grandchild went with Near, but it had not been counted.
    EXPECT_EQ(rubbable->_triggersCount, 1);
    EXPECT_FALSE(rubbable->Discovered);

    rubbable->CastRay(AlongZ(3.0f, 0.0f));
    EXPECT_FALSE(aside);
    EXPECT_EQ(rubbable->_triggersCount, 0);
    EXPECT_TRUE(rubbable->Discovered);
}

TEST_F(DiggingAreaExtrasTest, SetMassWeighsEveryBodyOfItsObject) {
    auto rock = GameObject::Create("Sliced");
    const auto first = rock->AddComponent<Engine::Rigidbody>();
    const auto second = rock->AddComponent<Engine::Rigidbody>();
    auto piece = GameObject::Create("Piece");
    piece->GetTransform()->SetParent(rock->GetTransform(), false);
    const auto other = piece->AddComponent<Engine::Rigidbody>();
    auto sliced = rock->AddComponent<Tirvane::Digging::SlicedRockBehaviour>();
    sliced->_mass = 3.5f;
    sliced->SetMass();
    EXPECT_FLOAT_EQ(first->Mass(), 3.5f);
    EXPECT_FLOAT_EQ(second->Mass(), 3.5f);
    // A body on a child keeps the mass it had. The two on the object itself each get the full 3.5,
    // not a share of it.
    EXPECT_FLOAT_EQ(other->Mass(), 1.0f);
}

// A drawable quad from (-1, -1) to (1, 1) in the z = 0 plane facing both ways, its texture coordinates running
// with x and y, showing a white texture of kSize pixels.
class DrawColliderTest : public DiggingAreaExtrasTest {
protected:
    static constexpr int kSize = 64;

    void SetUp() override {
        DiggingAreaExtrasTest::SetUp();
        quad = GameObject::Create("Canvas");
        quad->SetTag("Drawable");
        auto mesh = std::make_shared<Engine::Mesh>();
        mesh->SetVertices({Vector3(-1.0f, -1.0f, 0.0f), Vector3(1.0f, -1.0f, 0.0f), Vector3(-1.0f, 1.0f, 0.0f),
                           Vector3(1.0f, 1.0f, 0.0f)});
        mesh->SetUVs({Engine::Vector2(0.0f, 0.0f), Engine::Vector2(1.0f, 0.0f), Engine::Vector2(0.0f, 1.0f),
                      Engine::Vector2(1.0f, 1.0f)});
        // The second pair of triangles repeats the first with the winding reversed: 0, 2, 1
        // becomes 0, 1, 2.
        mesh->SetTriangles({0, 2, 1, 2, 3, 1, 0, 1, 2, 2, 1, 3});
        quad->AddComponent<Engine::MeshCollider>()->SetSharedMesh(mesh);
        designerTexture = std::make_shared<Engine::Texture2D>(kSize, kSize);
        designerTexture->SetPixels(std::vector<Color>(kSize * kSize, kWhite));
        auto material = std::make_shared<Engine::Material>(std::make_shared<Engine::Shader>("Standard"));
        material->SetMainTexture(designerTexture);
        renderer = quad->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(material);
        draw = quad->AddComponent<DrawCollider>();
        draw->drawingColor = kRed;
        draw->outlineColor = kBlue;
        StepFrame();
    }

    // The ray through the middle of pixel (x, y).
    static Engine::Ray AtPixel(int x, int y) {
        // The half puts the ray at the pixel's centre, away from the border where rounding could
        // pick its neighbour. Pixel 20: 20.5 / 64 * 2 - 1 = -0.359375, where the quad's u is
        // 0.3203125, and times 64 that is 20.5 again.
        const auto coord = [](int p) { return (static_cast<float>(p) + 0.5f) / kSize * 2.0f - 1.0f; };
        return AlongZ(coord(x), coord(y));
    }
    int Count(const Color& color) const {
        int n = 0;
        for (const Color& c : draw->WorkingTexture()->GetPixels()) n += c == color ? 1 : 0;
        return n;
    }
    Color At(int x, int y) const { return draw->WorkingTexture()->GetPixel(x, y); }

    static inline const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static inline const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static inline const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

    Ref<GameObject> quad;
    std::shared_ptr<Engine::Texture2D> designerTexture;
    Ref<Engine::MeshRenderer> renderer;
    Ref<DrawCollider> draw;
};

// painted and outlined are pixel counts. A circle of size 2 holds the offsets with dx² + dy² <= 4,
// 13 of them; with an outline of 1 the limit is 9, which takes in 29, so 16 are outline. A square
// of size 2 is 5 × 5 = 25, with 7 × 7 - 25 = 24 around it.
struct Footprint {
    const char* name;
    DrawCollider::BrushType type;
    int size;
    int outline;
    int painted;
    int outlined;
};
void PrintTo(const Footprint& f, std::ostream* os) { *os << f.name; }

class FootprintTest : public DrawColliderTest, public ::testing::WithParamInterface<Footprint> {};

TEST_P(FootprintTest, PaintsItsFootprintAndOutlineAroundTheHit) {
    const Footprint& f = GetParam();
    draw->brushType = f.type;
    draw->brushSize = f.size;
    draw->outlineSize = f.outline;
    draw->DrawSpriteAndCollider(AtPixel(20, 30));
    EXPECT_EQ(Count(kRed), f.painted);
    EXPECT_EQ(Count(kBlue), f.outlined);
    EXPECT_EQ(At(20, 30), kRed);
    EXPECT_EQ(At(20 + f.size, 30), kRed);
    const bool square = f.type == DrawCollider::BrushType::Square;
    // The corner is at offset (2, 2), squared distance 8: outside the circle's 4 but within the
    // outline's 9, so it turns blue when there is an outline.
    EXPECT_EQ(At(20 + f.size, 30 + f.size), square ? kRed : (f.outline > 0 ? kBlue : kWhite));
    EXPECT_EQ(At(20 + f.size + f.outline + 1, 30), kWhite);
}

INSTANTIATE_TEST_SUITE_P(DrawCollider, FootprintTest,
                         ::testing::Values(Footprint{"Circle", DrawCollider::BrushType::Circle, 2, 0, 13, 0},
                                           Footprint{"CircleOutlined", DrawCollider::BrushType::Circle, 2, 1, 13, 16},
                                           Footprint{"Square", DrawCollider::BrushType::Square, 2, 0, 25, 0},
                                           Footprint{"SquareOutlined", DrawCollider::BrushType::Square, 2, 1, 25, 24}),
                         [](const ::testing::TestParamInfo<Footprint>& info) { return std::string(info.param.name); });

TEST_F(DrawColliderTest, PaintsOnlyItsWorkingCopyAndResetRestoresIt) {
    draw->brushSize = 1;
    EXPECT_NE(renderer->SharedMaterial()->MainTexture(), designerTexture);
    EXPECT_EQ(renderer->SharedMaterial()->MainTexture(), draw->WorkingTexture());
    draw->DrawSpriteAndCollider(AtPixel(5, 5));
    EXPECT_EQ(At(5, 5), kRed);
    EXPECT_EQ(designerTexture->GetPixel(5, 5), kWhite);

    // Not drawable: nothing painted.
    quad->SetTag("Untagged");
    draw->DrawSpriteAndCollider(AtPixel(40, 40));
    EXPECT_EQ(At(40, 40), kWhite);

    draw->Reset();
    // Counting white pixels is enough to show the restore because the designer's texture is white
    // all over.
    EXPECT_EQ(Count(kWhite), kSize * kSize);
}

TEST_F(DrawColliderTest, TexturePaintTakesTheDrawingTexturesPixels) {
    auto pattern = std::make_shared<Engine::Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y) {
        // Sixteen different colours, so a shift by one pixel in either direction would show.
        for (int x = 0; x < 4; ++x) pattern->SetPixel(x, y, Color(x / 4.0f, y / 4.0f, 0.5f, 1.0f));
    }
    draw->drawTexture = true;
    draw->drawingTexture = pattern;
    draw->brushType = DrawCollider::BrushType::Square;
    draw->brushSize = 2;
    draw->DrawSpriteAndCollider(AtPixel(9, 13));
    // The footprint is 5 wide and the pattern 4, so the pattern repeats. It is anchored at the
    // canvas's pixel (0, 0), not at the brush: (9, 13) takes pattern pixel (1, 1).
    for (int y = 11; y <= 15; ++y) {
        for (int x = 7; x <= 11; ++x) EXPECT_EQ(At(x, y), pattern->GetPixel(x % 4, y % 4)) << x << "," << y;
    }
}

TEST_F(DrawColliderTest, DistantPositionsGetDabsBetweenThemOncePerLerpTimer) {
    // Size 0 paints a single pixel, so counting red pixels counts the dabs.
    draw->brushSize = 0;
    draw->lerpPixelDistance = 10.0f;
    draw->DrawSpriteAndCollider(AtPixel(8, 32));
    draw->DrawSpriteAndCollider(AtPixel(56, 32));
    // 48 pixels at a distance of 10 make four whole steps, of 12 each, hence three dabs between
    // the two ends.
    for (int x : {8, 20, 32, 44, 56}) EXPECT_EQ(At(x, 32), kRed) << x;
    EXPECT_EQ(Count(kRed), 5);

    // Within the timer of that fill: no dabs.
    draw->DrawSpriteAndCollider(AtPixel(56, 8));
    EXPECT_EQ(Count(kRed), 6);
    // Close positions never get any.
    StepFrames(7);
    // 6 pixels, under the limit of 10. This hit does not start the timer: the next one, with no
    // frame between them, is filled.
    draw->DrawSpriteAndCollider(AtPixel(50, 8));
    EXPECT_EQ(Count(kRed), 7);
    draw->DrawSpriteAndCollider(AtPixel(10, 8));
    // 40 pixels make four steps of 10, so three dabs and the end are added to the 7.
    EXPECT_EQ(Count(kRed), 11);
    EXPECT_EQ(At(20, 8), kRed);

    // At most twenty, once the timer has passed again.
    StepFrames(7);
    draw->lerpIterations = 50;
    draw->DrawSpriteAndCollider(AtPixel(10, 50));
    // Twenty dabs and the end. Over 42 pixels they lie 2 apart, so no two fall on the same pixel
    // and the count is exact.
    EXPECT_EQ(Count(kRed), 11 + 21);
}

} // namespace
