/*
 * Exercises a mesh slicer that splits a body along a swiped plane, and checks what each cut leaves
 * on the body, in the container of pieces, in the colliders and in the log. The fixture builds a
 * small scene; a swipe calls CutObjcet, whose result tells whether a cut was made, and the checks
 * then read the body's MeshFilter and the container's children. Frame loop, physics and log are
 * global state, so they are reset around each scene. Tests that need a new scene for each row of a
 * table call SetUp and TearDown themselves. The tests at the end call the static volume and mesh
 * replacement functions directly, without a swipe.
 */
#include "game/cutting/MouseSlice.h"

#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/CutMeshes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Mesh;
using Engine::MeshCollider;
using Engine::MeshFilter;
using Engine::Ref;
using Engine::Rigidbody;
using Engine::RigidbodyConstraints;
using Engine::Vector2;
using Engine::Vector3;
using Tirvane::Cutting::MouseSlice;

// Runs an action in its Update, as the cutting station does with its swipes.
class Swiper : public Engine::Behaviour {
public:
    void Update() override {
        // The action is emptied before it is called, so it runs in one frame only, even when it
        // throws.
        if (action) std::exchange(action, nullptr)();
    }
    std::function<void()> action;
};

// A body of the unit cube's mesh at (8, 0, 0), scaled 2, held still, and the slicer that cuts it. A swipe from
// (x, −5, −3) to (x, 5, −3) seen along +z cuts it at local x = (x − 8) / 2, keeping the side towards +x.
class MouseSliceTest : public ::testing::Test {
protected:
    // Starts with the resets because some tests call it again halfway through: they then get a new
    // body, an empty container and a new log without a TearDown in between.
    void SetUp() override {
        Engine::FrameLoop::ResetForTests();
        Engine::Physics::ResetForTests();
        log = Engine::Log::CaptureForTests();
        shared = TestSupport::UnitCube();
        body = GameObject::Create("Body");
        body->GetTransform()->SetPosition(Vector3(8, 0, 0));
        body->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
        body->AddComponent<MeshFilter>()->SetSharedMesh(shared);
        body->AddComponent<MeshCollider>()->SetSharedMesh(shared);
        // Freezing keeps the body at x = 8 while frames are stepped, which the conversion from
        // world to local x relies on.
        body->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
        container = GameObject::Create("Pieces");
        auto slicerObject = GameObject::Create("Slicer");
        slicer = slicerObject->AddComponent<MouseSlice>();
        slicer->toSlice = body;
        slicer->ObjectContainer = Ref<Engine::Transform>(container->GetTransform());
        swiper = slicerObject->AddComponent<Swiper>();
        Frame();
        slicer->Init();
    }
    // Can run twice in a row: the tests with tables call it after each row, and the framework
    // calls it once more at the end.
    void TearDown() override {
        Engine::FrameLoop::ResetForTests();
        Engine::Physics::ResetForTests();
        Engine::Log::ResetForTests();
    }

    static void Frame() { Engine::FrameLoop::Step(0.02); }
    bool SwipeAt(float x) { return slicer->CutObjcet(Vector3(x, -5, -3), Vector3(x, 5, -3), Vector3(0, 0, 1)); }
    std::shared_ptr<Mesh> BodyMesh() const { return body->GetComponent<MeshFilter>()->Mesh(); }
    // Lists the container's present children. The Refs do not keep the objects alive: a Ref taken
    // here compares equal to null once its piece is destroyed.
    std::vector<Ref<GameObject>> Pieces() const {
        std::vector<Ref<GameObject>> pieces;
        for (std::size_t i = 0; i < container->GetTransform()->ChildCount(); ++i) {
            pieces.emplace_back(container->GetTransform()->GetChild(i)->GetGameObject());
        }
        return pieces;
    }
    // Measured in the mesh's own space, so the body's scale of 2 does not enter: a quarter of the
    // cube counts as 0.25, not 2.
    static float Volume(const Ref<GameObject>& object) {
        return MouseSlice::VolumeOfMesh(*object->GetComponent<MeshFilter>()->Mesh());
    }
    Ref<Engine::SphereCollider> Sphere(const Vector3& position, float radius) {
        auto object = GameObject::Create("Hearth");
        object->GetTransform()->SetPosition(position);
        auto sphere = object->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(radius);
        return sphere;
    }

    std::shared_ptr<Engine::CaptureLogSink> log;
    std::shared_ptr<Mesh> shared;
    Ref<GameObject> body;
    Ref<GameObject> container;
    Ref<MouseSlice> slicer;
    Ref<Swiper> swiper;
};

TEST_F(MouseSliceTest, ASwipeKeepsTheBiggerHalfOnTheBodyAndDropsTheSmallerAsAFreePiece) {
    // 999 is what the slicer reports after Init until a cut succeeds; other tests use it to show
    // that no cut was recorded.
    EXPECT_FLOAT_EQ(slicer->CurrentMeshVolume(), 999.0f);
    // The plane lies at local x = (8.5 − 8) / 2 = 0.25. The cube spans 0 to 1, so the body keeps
    // 0.25 to 1 with volume 0.75, and the piece gets 0 to 0.25 with volume 0.25.
    ASSERT_TRUE(SwipeAt(8.5f));

    const auto mesh = BodyMesh();
    // The body must end up with a mesh of its own, since anything else using the shared one would
    // otherwise be cut with it.
    EXPECT_NE(mesh, shared);
    EXPECT_EQ(shared->Vertices().size(), 24u); // the shared mesh is left alone
    EXPECT_FLOAT_EQ(mesh->GetBounds().Min().x, 0.25f);
    EXPECT_FLOAT_EQ(mesh->GetBounds().Max().x, 1.0f);
    EXPECT_NEAR(slicer->CurrentMeshVolume(), 0.75f, 1e-6f);
    EXPECT_EQ(mesh->Tangents().size(), mesh->Vertices().size());

    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 1u);
    const Ref<GameObject>& piece = pieces[0];
    // The piece's vertices stay in the body's local coordinates, so it has to take the body's
    // position to appear where it was cut off.
    EXPECT_EQ(piece->GetTransform()->Position(), Vector3(8, 0, 0));
    EXPECT_NEAR(Volume(piece), 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(piece->GetComponent<MeshFilter>()->Mesh()->GetBounds().Max().x, 0.25f);

    // The colliders take the meshes as they are after the cut; the piece falls freely, the body stays held.
    EXPECT_EQ(body->GetComponent<MeshCollider>()->SharedMesh(), mesh);
    EXPECT_EQ(piece->GetComponent<MeshCollider>()->SharedMesh(), piece->GetComponent<MeshFilter>()->Mesh());
    EXPECT_EQ(piece->GetComponent<Rigidbody>()->Constraints(), RigidbodyConstraints::None);
    EXPECT_EQ(body->GetComponent<Rigidbody>()->Constraints(), RigidbodyConstraints::FreezeAll);
}

TEST_F(MouseSliceTest, RepeatedSwipesLeavePiecesThatMakeUpTheBody) {
    body->GetComponent<MeshFilter>()->SetSharedMesh(TestSupport::Icosphere(3));
    const float whole = MouseSlice::VolumeOfMesh(*BodyMesh());
    int cuts = 0;
    for (int swipe = 0; swipe < 10; ++swipe) {
        // Each swipe turns about 137.5 degrees further than the last, so the planes come from well
        // spread directions.
        const float a = static_cast<float>(swipe) * 2.3999631f;
        // The z part tilts the swipe but not the plane: depth × along = (−sin a, cos a, 0)
        // whatever z is.
        const Vector3 along(std::cos(a), std::sin(a), 0.3f * std::sin(2.0f * a));
        // The start is shifted 0.3 along that normal, so each plane passes 0.3 from the body's
        // position in the world, which is 0.15 in its local space.
        const Vector3 start = Vector3(8, 0, 0) + Vector3(-along.y, along.x, 0) * 0.3f;
        cuts += slicer->CutObjcet(start - along, start + along, Vector3(0, 0, 1)) ? 1 : 0;
    }
    // A later swipe may miss what the earlier ones have left, so two of the ten are allowed to cut
    // nothing.
    EXPECT_GE(cuts, 8);
    const auto pieces = Pieces();
    // Each successful cut adds exactly one piece, and a refused one adds none.
    ASSERT_EQ(pieces.size(), static_cast<std::size_t>(cuts));
    // The kept half and all the pieces together must give back the starting volume. An unclosed
    // cut face or a lost triangle would show up here.
    float total = slicer->CurrentMeshVolume();
    for (const auto& piece : pieces) {
        total += Volume(piece);
        EXPECT_EQ(piece->GetComponent<Rigidbody>()->Constraints(), RigidbodyConstraints::None);
    }
    EXPECT_NEAR(total, whole, 2e-5f);
    // A tolerance of zero asks for the very same value: the stored volume must be that of the mesh
    // the body now has.
    EXPECT_NEAR(slicer->CurrentMeshVolume(), MouseSlice::VolumeOfMesh(*BodyMesh()), 0.0f);
}

TEST_F(MouseSliceTest, PlanesThatMissTheBodyOrLeaveItOnOneSideCutNothing) {
    // Local x = (20 − 8) / 2 = 6, far outside the cube's 0 to 1.
    EXPECT_FALSE(SwipeAt(20.0f));                                                          // past the bounds
    // World x = 8 is local x = 0, the plane of the cube's own face, so no volume lies on one of
    // the sides.
    EXPECT_FALSE(slicer->CutObjcet(Vector3(8, 5, -3), Vector3(8, -5, -3), Vector3(0, 0, 1))); // a face on it
    EXPECT_TRUE(Pieces().empty());
    // Compared by content and not by pointer, so the check holds even if the body has its own copy
    // of the mesh.
    EXPECT_EQ(BodyMesh()->Vertices(), shared->Vertices());
    EXPECT_FLOAT_EQ(slicer->CurrentMeshVolume(), 999.0f);
    // The collider still takes the body's current mesh.
    EXPECT_EQ(body->GetComponent<MeshCollider>()->SharedMesh(), BodyMesh());
}

TEST_F(MouseSliceTest, AProtectedSphereRefusesPlanesStrictlyWithinItsRadius) {
    struct Case {
        float centerX;
        float radius;
        bool cut;
    };
    // The plane is x = 8.5; the sphere's radius is its own, not scaled.
    const Case cases[] = {{8.75f, 0.25f, true}, {8.25f, 0.25f, true}, {8.7f, 0.25f, false},
                          {8.3f, 0.25f, false}, {8.75f, 0.2500001f, false}, {8.5f, 0.01f, false}};
    for (const Case& c : cases) {
        SetUp();
        auto sphere = Sphere(Vector3(c.centerX, 3, 1), c.radius);
        // If the scale counted, a radius of 0.25 would become 1 and the first two cases would be
        // refused.
        sphere->GetTransform()->SetLocalScale(Vector3(4, 4, 4));
        // The distant sphere comes first, so the check has to go on past a sphere that allows the
        // cut to reach the one that matters.
        slicer->sphereColliders = {Sphere(Vector3(100, 0, 0), 1.0f), sphere};
        EXPECT_EQ(SwipeAt(8.5f), c.cut) << c.centerX << " " << c.radius;
        EXPECT_EQ(Pieces().size(), c.cut ? 1u : 0u);
        TearDown();
    }
}

TEST_F(MouseSliceTest, AZeroLengthSwipeCutsAlongTheWorldXAxis) {
    // The second end is about 5e-6 above the start and must count as zero length too. Taken as a
    // real upward swipe, it would cut at x = 9 instead of y = 0.5.
    for (const Vector3 end : {Vector3(9, 0.5f, -3), Vector3(9, 0.5f + 5e-6f, -3)}) {
        SetUp();
        // depth × (1, 0, 0) = (0, 1, 0): the plane y = 0.5 in the world, 0.25 in the body.
        ASSERT_TRUE(slicer->CutObjcet(Vector3(9, 0.5f, -3), end, Vector3(0, 0, 1)));
        EXPECT_FLOAT_EQ(BodyMesh()->GetBounds().Min().y, 0.25f);
        EXPECT_NEAR(slicer->CurrentMeshVolume(), 0.75f, 1e-6f);
        TearDown();
    }
}

TEST_F(MouseSliceTest, HalvesOfEqualAreaKeepTheNegativeOne) {
    // The cube cut through its middle: both halves' areas come out with the same bits.
    Tirvane::Cutting::MeshCutting::MeshCutter cutter(32);
    ASSERT_TRUE(cutter.SliceMesh(*shared, Engine::Plane(Vector3(1, 0, 0), -0.5f)));
    // Exact equality is needed here: with a difference in the last bit, the swipes below would
    // test the choice of the bigger half and not the tie.
    ASSERT_EQ(cutter.PositiveMesh().surfacearea, cutter.NegativeMesh().surfacearea);

    // Swiping up, the plane's normal is −x: the negative side is x ≥ 0.5.
    ASSERT_TRUE(SwipeAt(9.0f));
    EXPECT_FLOAT_EQ(BodyMesh()->GetBounds().Min().x, 0.5f);
    SetUp();
    // Swiping down, the normal is +x: the negative side is x ≤ 0.5.
    ASSERT_TRUE(slicer->CutObjcet(Vector3(9, 5, -3), Vector3(9, -5, -3), Vector3(0, 0, 1)));
    EXPECT_FLOAT_EQ(BodyMesh()->GetBounds().Max().x, 0.5f);
}

TEST_F(MouseSliceTest, ConsistencyErrorsReachTheLogAndLeaveTheBodyAsItWas) {
    struct Case {
        std::vector<Vector3> vertices;
        std::vector<std::int32_t> triangles;
        const char* error;
    };
    // Both meshes have bounds that reach across the plane at local x = 0.25, so they get past the
    // bounds check. In the first, one triangle lies wholly below 0.25 and the other wholly above,
    // so no edge is cut. In the second, one vertex lies exactly on the plane and the other two on
    // the same side.
    const Case cases[] = {
        {{{0.0f, -1, 0}, {0.1f, 1, 0}, {0.1f, 0, 0}, {0.5f, -1, 0}, {0.5f, 1, 0}, {0.4f, 0, 0}},
         {0, 1, 2, 3, 4, 5},
         "Error: if added pairs is empty, we should have returned false earlier"},
        {{{0.25f, 0, 0}, {0.5f, 1, 0}, {0.5f, -1, 0}}, {0, 1, 2}, "Line-Plane intersect in wrong direction"},
    };
    for (const Case& c : cases) {
        SetUp();
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(c.vertices);
        mesh->SetNormals(std::vector<Vector3>(c.vertices.size(), Vector3(0, 0, -1)));
        mesh->SetUVs(std::vector<Vector2>(c.vertices.size(), Vector2(0, 0)));
        mesh->SetTriangles(c.triangles);
        body->GetComponent<MeshFilter>()->SetSharedMesh(mesh);
        // The swipe runs inside a behaviour's Update so that the frame loop catches the exception
        // and logs it; called directly, it would be thrown into the test.
        swiper->action = [this] { SwipeAt(8.5f); };
        Frame();
        EXPECT_TRUE(log->HasLine(Engine::LogType::Exception, c.error)) << c.error;
        EXPECT_EQ(BodyMesh()->Vertices(), c.vertices);
        EXPECT_TRUE(Pieces().empty());
        EXPECT_FLOAT_EQ(slicer->CurrentMeshVolume(), 999.0f);
        // The station goes on: the next swipe is taken.
        body->GetComponent<MeshFilter>()->SetSharedMesh(shared);
        EXPECT_TRUE(SwipeAt(8.5f));
        TearDown();
    }
}

TEST_F(MouseSliceTest, InitForgetsTheVolumeAndDestroysThePieces) {
    ASSERT_TRUE(SwipeAt(8.5f));
    // Local x = 0.75 splits the remaining 0.25 to 1 again, which gives the second piece.
    ASSERT_TRUE(SwipeAt(9.5f));
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 2u);
    slicer->Init();
    EXPECT_FLOAT_EQ(slicer->CurrentMeshVolume(), 999.0f);
    // The pieces are checked only after a frame has been stepped, when their destruction has taken
    // effect.
    Frame();
    for (const auto& piece : pieces) EXPECT_EQ(piece, nullptr);
    // Later swipes handle only their own pieces.
    ASSERT_TRUE(SwipeAt(9.0f));
    EXPECT_EQ(Pieces().size(), 1u);
}

TEST(MouseSliceVolumeTest, AClosedMeshHasItsVolumeAnywhereAnOpenOneDependsOnTheOrigin) {
    auto cube = Mesh::CreateCube();
    EXPECT_NEAR(MouseSlice::VolumeOfMesh(*cube), 1.0f, 1e-6f);
    EXPECT_NEAR(MouseSlice::VolumeOfMesh(*TestSupport::UnitCube()), 1.0f, 1e-6f);
    auto open = std::make_shared<Mesh>();
    open->SetVertices({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    open->SetTriangles({0, 1, 2});
    // The triangle and the origin span a tetrahedron of volume 1/6. A closed mesh's terms cancel
    // out wherever it lies, but a single triangle's does not.
    EXPECT_NEAR(MouseSlice::VolumeOfMesh(*open), 1.0f / 6.0f, 1e-7f);
    // The same triangle moved by 1 along x: the determinant of its corners is now 2, hence 2/6.
    open->SetVertices({{2, 0, 0}, {1, 1, 0}, {1, 0, 1}});
    EXPECT_NEAR(MouseSlice::VolumeOfMesh(*open), 2.0f / 6.0f, 1e-7f);
    // Swapping two corners reverses the winding and with it the sign, which is what lets the terms
    // of a closed mesh cancel.
    EXPECT_FLOAT_EQ(MouseSlice::SignedVolumeOfTriangle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -1.0f / 6.0f);
}

TEST(MouseSliceVolumeTest, ReplaceMeshHandsTheHalfToAnEnabledColliderAsConvex) {
    Engine::FrameLoop::ResetForTests();
    Engine::Physics::ResetForTests();
    Tirvane::Cutting::MeshCutting::TempMesh half(4);
    half.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    half.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    half.uvs = {{0, 0}, {1, 0}, {0, 1}};
    half.triangles = {0, 2, 1};
    auto object = GameObject::Create("Piece");
    auto collider = object->AddComponent<MeshCollider>();
    // The disabled case has to come first: once the enabled one has made the collider convex,
    // Convex() could no longer show that a disabled collider is left alone.
    for (const bool enabled : {false, true}) {
        collider->SetEnabled(enabled);
        // A new copy for each round, so the collider cannot match by still holding the mesh of the
        // round before.
        auto mesh = std::make_shared<Mesh>(*Mesh::CreateCube());
        MouseSlice::ReplaceMesh(mesh, half, collider.Get());
        EXPECT_EQ(mesh->Vertices(), half.vertices);
        EXPECT_EQ(mesh->Triangles(), half.triangles);
        EXPECT_EQ(mesh->Normals(), half.normals);
        EXPECT_EQ(mesh->Uv(), half.uvs);
        // One tangent for each of the half's three vertices, so none of the cube's are left over.
        EXPECT_EQ(mesh->Tangents().size(), 3u);
        EXPECT_EQ(collider->SharedMesh() == mesh, enabled);
        EXPECT_EQ(collider->Convex(), enabled);
    }
    Engine::FrameLoop::ResetForTests();
    Engine::Physics::ResetForTests();
}

} // namespace
