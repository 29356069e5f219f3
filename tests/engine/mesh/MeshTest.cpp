#include "engine/mesh/Mesh.h"
#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/math/MathFunctions.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/settings/Resources.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

float Volume(const Mesh& mesh) {
    float sum = 0.0f;
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    for (std::size_t i = 0; i < t.size(); i += 3)
        sum += Math::Dot(v[t[i]], Math::Cross(v[t[i + 1]], v[t[i + 2]])) / 6.0f;
    return sum;
}

TEST(Mesh, BuiltInShapesFaceOutAndCarryEveryChannel) {
    const auto cube = Mesh::CreateCube();
    EXPECT_EQ(cube->Vertices().size(), 24u);
    EXPECT_EQ(cube->Triangles().size(), 36u);
    EXPECT_EQ(cube->Normals().size(), 24u);
    EXPECT_EQ(cube->Uv().size(), 24u);
    EXPECT_EQ(cube->Tangents().size(), 24u);
    // Closed and wound outward: (b − a) × (c − a) points away from the centre, so the signed volume is +1.
    EXPECT_NEAR(Volume(*cube), 1.0f, 1e-5f);
    EXPECT_EQ(cube->GetBounds().Size(), Vector3(1.0f));
    const auto sphere = Mesh::CreateSphere();
    EXPECT_NEAR(Volume(*sphere), 4.0f / 3.0f * 3.14159265f * 0.125f, 0.02f);
    EXPECT_NEAR(sphere->GetBounds().Extents().y, 0.5f, 1e-6f);

    // Recomputed normals match the built-in ones of the cube's flat faces.
    Mesh copy = *cube;
    copy.RecalculateNormals();
    for (std::size_t i = 0; i < copy.Normals().size(); ++i) EXPECT_TRUE(Math::Equal(copy.Normals()[i], cube->Normals()[i]));
    for (const Vector4& t : cube->Tangents()) EXPECT_NEAR(Math::Dot(Vector3(t), cube->Normals()[&t - cube->Tangents().data()]), 0.0f, 1e-6f);
}

TEST(Mesh, TrianglesSetTheBoundsAndBadIndicesAreRefused) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 4, 0}});
    EXPECT_EQ(mesh.GetBounds().Size(), Vector3(0.0f)); // vertices alone leave the bounds
    mesh.SetTriangles({0, 1, 2});
    EXPECT_EQ(mesh.GetBounds().Max(), Vector3(2, 4, 0));
    mesh.SetTriangles({0, 1, 3});
    EXPECT_EQ(mesh.Triangles(), (std::vector<std::int32_t>{0, 1, 2}));
    mesh.Clear();
    EXPECT_TRUE(mesh.Vertices().empty());
    EXPECT_TRUE(mesh.Triangles().empty());
    EXPECT_EQ(mesh.GetBounds(), Bounds());
}

// Lists kept from a set (by copy or by move) and refused with the first bad index named, whatever its place.
TEST(Mesh, BadIndicesAnywhereAreRefusedByBothSetters) {
    const auto log = Log::CaptureForTests();
    Mesh mesh;
    mesh.SetVertices(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    const std::vector<std::int32_t> kept{2, 1, 0};
    mesh.SetTriangles(kept);
    struct Case {
        std::vector<std::int32_t> triangles;
        const char* reported;
    };
    for (const Case& c : {Case{{0, 1, -1}, "index -1 "}, Case{{-7, 1, 3}, "index -7 "}, Case{{0, 3, 2, 0, 1, -2}, "index 3 "},
                          Case{{0, 1, 2, 0, 1, 2147483647}, "index 2147483647 "}}) {
        log->Clear();
        mesh.SetTriangles(c.triangles);
        EXPECT_TRUE(log->Contains(LogType::Error, c.reported)) << c.reported;
        mesh.SetTriangles(std::vector<std::int32_t>(c.triangles));
        EXPECT_EQ(log->Count(LogType::Error), 2u) << c.reported;
        EXPECT_EQ(mesh.Triangles(), kept);
    }
    Log::ResetForTests();
}

// Each recalculation starts from nothing: a bigger mesh's sums before leave no trace.
TEST(Mesh, TangentsDoNotDependOnEarlierMeshes) {
    Mesh small = *Mesh::CreateCube();
    const std::vector<Vector4> alone = small.Tangents();
    Mesh big = *Mesh::CreateSphere(48, 32);
    big.RecalculateTangents();
    small.RecalculateTangents();
    EXPECT_EQ(small.Tangents(), alone);
}

TEST(Mesh, FromJsonResources) {
    Resources::ResetForTests();
    Resources::Put("Meshes/Tri", R"({"name": "Tri", "vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,2,1],
                                    "uv": [[0,0],[1,0],[0,1]]})");
    const auto mesh = Mesh::Load("Meshes/Tri");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Name(), "Tri");
    EXPECT_EQ(mesh->Triangles(), (std::vector<std::int32_t>{0, 2, 1}));
    EXPECT_EQ(mesh->Uv()[1], Vector2(1, 0));
    EXPECT_EQ(mesh->GetBounds().Max(), Vector3(1, 1, 0));
    for (const char* bad : {"[1,2]", R"({"vertices": [[0,0]]})", R"({"vertices": [[0,0,0]], "triangles": [0,0,1]})",
                            R"({"vertices": [[0,0,0]], "triangles": [0,0]})", "{"}) {
        EXPECT_EQ(Mesh::FromJson(bad), nullptr) << bad;
    }
    EXPECT_EQ(Mesh::Load("Meshes/None"), nullptr);
    Resources::ResetForTests();
}

TEST(MeshFilter, OwnCopyAtFirstUseAndCopiesCutAlone) {
    FrameLoop::ResetForTests();
    auto shared = Mesh::CreateCube();
    auto object = GameObject::Create("rock");
    auto filter = object->AddComponent<MeshFilter>();
    filter->SetSharedMesh(shared);
    auto copy = Object::Instantiate(object);
    auto copyFilter = copy->GetComponent<MeshFilter>();

    const auto own = filter->Mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(filter->Mesh(), own); // made once
    EXPECT_EQ(filter->SharedMesh(), own);
    EXPECT_EQ(own->Name(), "Cube Instance");
    own->Clear();
    EXPECT_EQ(shared->Vertices().size(), 24u);
    // The copy was made while the original still shared the cube: it makes its own too.
    EXPECT_EQ(copyFilter->SharedMesh(), shared);
    EXPECT_NE(copyFilter->Mesh(), shared);
    // A copy of an object that owns its mesh shares that mesh until it asks for its own.
    auto second = Object::Instantiate(object)->GetComponent<MeshFilter>();
    EXPECT_EQ(second->SharedMesh(), own);
    EXPECT_NE(second->Mesh(), own);
    FrameLoop::ResetForTests();
}

} // namespace
