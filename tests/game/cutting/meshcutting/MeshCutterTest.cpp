#include "game/cutting/meshcutting/MeshCutter.h"

#include "engine/math/MathFunctions.h"
#include "engine/math/Plane.h"
#include "game/cutting/MouseSlice.h"
#include "tests/support/CutMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Mesh;
using Engine::Plane;
using Engine::Vector2;
using Engine::Vector3;
using Tirvane::Cutting::MouseSlice;
using Tirvane::Cutting::MeshCutting::MeshCutter;
using Tirvane::Cutting::MeshCutting::TempMesh;
namespace Math = Engine::Math;

std::shared_ptr<Mesh> ToMesh(const TempMesh& half) {
    auto mesh = std::make_shared<Mesh>();
    MouseSlice::ReplaceMesh(mesh, half, nullptr);
    return mesh;
}

// The volume of the half, and whether it is closed: moving a closed mesh keeps its volume.
struct HalfVolume {
    float volume;
    float movedVolume;
};
HalfVolume VolumeOf(const TempMesh& half) {
    auto mesh = ToMesh(half);
    const float volume = MouseSlice::VolumeOfMesh(*mesh);
    std::vector<Vector3> moved = mesh->Vertices();
    for (auto& v : moved) v += Vector3(0.5f, -0.25f, 0.75f);
    mesh->SetVertices(std::move(moved));
    return {volume, MouseSlice::VolumeOfMesh(*mesh)};
}

struct CubeCut {
    const char* name;
    Vector3 normal;
    float distance;
    float positiveVolume;
    float negativeVolume;
    std::size_t capCorners;
};

void PrintTo(const CubeCut& cut, std::ostream* out) { *out << cut.name; }

class CubeCutTest : public ::testing::TestWithParam<CubeCut> {};

TEST_P(CubeCutTest, BothHalvesAreClosedAndAddUpToTheCube) {
    const CubeCut& cut = GetParam();
    MeshCutter cutter(256);
    const Plane plane(cut.normal, cut.distance);
    ASSERT_TRUE(cutter.SliceMesh(*TestSupport::UnitCube(), plane));

    const HalfVolume positive = VolumeOf(cutter.PositiveMesh());
    const HalfVolume negative = VolumeOf(cutter.NegativeMesh());
    EXPECT_NEAR(positive.volume, cut.positiveVolume, 2e-6f);
    EXPECT_NEAR(negative.volume, cut.negativeVolume, 2e-6f);
    EXPECT_NEAR(positive.movedVolume, positive.volume, 2e-5f);
    EXPECT_NEAR(negative.movedVolume, negative.volume, 2e-5f);
    // The cut edges, chained in place, turn at the cap's corners only.
    EXPECT_EQ(cutter.FindRealPolygon(cutter.addedPairs).size(), cut.capCorners);
}

INSTANTIATE_TEST_SUITE_P(
    UnitCube, CubeCutTest,
    ::testing::Values(CubeCut{"AxisCut", {1, 0, 0}, -0.3f, 0.7f, 0.3f, 4},
                      CubeCut{"CornerTriangle", {1, 1, 1}, -0.5f / std::sqrt(3.0f), 47.0f / 48.0f, 1.0f / 48.0f, 3},
                      CubeCut{"Hexagon", {1, 1, 1}, -1.5f / std::sqrt(3.0f), 0.5f, 0.5f, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshCutterTest, AxisCutKeepsTheCubeVerticesAndAddsFaceNormalPointsAndOpposedCaps) {
    const auto cube = TestSupport::UnitCube();
    MeshCutter cutter(256);
    ASSERT_TRUE(cutter.SliceMesh(*cube, Plane(Vector3(1, 0, 0), -0.3f)));
    const TempMesh& positive = cutter.PositiveMesh();
    const TempMesh& negative = cutter.NegativeMesh();

    // Each half begins with the cube's own vertices of its side, in index order, with their channels.
    std::vector<std::size_t> kept[2];
    for (std::size_t i = 0; i < cube->Vertices().size(); ++i) kept[cube->Vertices()[i].x > 0.5f ? 0 : 1].push_back(i);
    for (int side = 0; side < 2; ++side) {
        const TempMesh& half = side == 0 ? positive : negative;
        ASSERT_EQ(kept[side].size(), 12u);
        for (std::size_t k = 0; k < kept[side].size(); ++k) {
            EXPECT_EQ(half.vertices[k], cube->Vertices()[kept[side][k]]);
            EXPECT_EQ(half.normals[k], cube->Normals()[kept[side][k]]);
            EXPECT_EQ(half.uvs[k], cube->Uv()[kept[side][k]]);
            EXPECT_TRUE(half.vMapping.ContainsKey(static_cast<std::int32_t>(kept[side][k])));
        }
    }

    // The cap is the last two triangles: its points carry (0, 0), and the two caps face away from each other.
    for (int side = 0; side < 2; ++side) {
        const TempMesh& half = side == 0 ? positive : negative;
        const std::size_t capStart = half.triangles.size() - 6;
        for (std::size_t t = capStart; t < half.triangles.size(); ++t) {
            const auto index = static_cast<std::size_t>(half.triangles[t]);
            EXPECT_FLOAT_EQ(half.vertices[index].x, 0.3f);
            EXPECT_EQ(half.uvs[index], Vector2(0.0f, 0.0f));
            EXPECT_EQ(half.normals[index], side == 0 ? Vector3(-1, 0, 0) : Vector3(1, 0, 0));
        }
        // The side faces' new points: on the plane, with their face's normal and the texture coordinate
        // interpolated along the cut edge.
        for (std::size_t index = 12; index + 6 < half.vertices.size(); ++index) {
            const Vector3 p = half.vertices[index];
            EXPECT_FLOAT_EQ(p.x, 0.3f);
            const Vector3 n = half.normals[index];
            EXPECT_EQ(n.x, 0.0f);
            EXPECT_FLOAT_EQ(std::fabs(n.y) + std::fabs(n.z), 1.0f);
            // On the faces y = const the texture's u runs along z and its v along x; on z = const, u along x.
            const Vector2 uv = half.uvs[index];
            const float alongX = n.y != 0.0f ? uv.y : uv.x;
            EXPECT_NEAR(alongX, 0.3f, 1e-6f) << "point " << index;
        }
    }
    // Areas: the outer face, four side strips and the cap.
    EXPECT_NEAR(positive.surfacearea, 1.0f + 4 * 0.7f + 1.0f, 1e-5f);
    EXPECT_NEAR(negative.surfacearea, 1.0f + 4 * 0.3f + 1.0f, 1e-5f);
}

TEST(MeshCutterTest, AHexagonCapIsAZigZagFromBothEnds) {
    MeshCutter cutter(16);
    std::vector<Vector3> corners;
    for (int k = 0; k < 6; ++k) {
        const float angle = static_cast<float>(k) * 1.0471976f;
        corners.emplace_back(std::cos(angle), std::sin(angle), 0.0f);
    }
    std::vector<Vector3> edges;
    for (int k = 0; k < 6; ++k) {
        edges.push_back(corners[static_cast<std::size_t>((k + 5) % 6)]);
        edges.push_back(corners[static_cast<std::size_t>(k)]);
    }
    cutter.FillBoundaryFace(edges);

    const int expected[4][3] = {{5, 0, 1}, {5, 1, 4}, {4, 1, 2}, {4, 2, 3}};
    const TempMesh& positive = cutter.PositiveMesh();
    const TempMesh& negative = cutter.NegativeMesh();
    ASSERT_EQ(positive.triangles.size(), 12u);
    ASSERT_EQ(negative.triangles.size(), 12u);
    for (std::size_t t = 0; t < 4; ++t) {
        const auto corner = [&](int k) { return corners[static_cast<std::size_t>(expected[t][k])]; };
        EXPECT_EQ(positive.vertices[3 * t], corner(0));
        EXPECT_EQ(positive.vertices[3 * t + 1], corner(1));
        EXPECT_EQ(positive.vertices[3 * t + 2], corner(2));
        EXPECT_EQ(negative.vertices[3 * t], corner(0));
        EXPECT_EQ(negative.vertices[3 * t + 1], corner(2));
        EXPECT_EQ(negative.vertices[3 * t + 2], corner(1));
    }
    EXPECT_NEAR(positive.surfacearea, 1.5f * std::sqrt(3.0f), 1e-5f);
    EXPECT_EQ(positive.surfacearea, negative.surfacearea);
}

TEST(MeshCutterTest, CornersTurnAboveTheThresholdOnly) {
    MeshCutter cutter(16);
    // A triangle whose first side is split in three collinear edges, and whose apex turns by a hair.
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {1.5f, 2, 0}};
    std::vector<Vector3> edges;
    for (std::size_t k = 0; k < points.size(); ++k) {
        edges.push_back(points[k]);
        edges.push_back(points[(k + 1) % points.size()]);
    }
    const auto& face = cutter.FindRealPolygon(edges);
    ASSERT_EQ(face.size(), 3u);
    EXPECT_EQ(face[0], points[3]);
    EXPECT_EQ(face[1], points[4]);
    EXPECT_EQ(face[2], points[0]);

    // The smallest turn single precision can tell from none (here 0.057 degrees) is far above 1e-6 degrees.
    const std::vector<Vector3> bent = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0.001f, 0}, {2, 0.001f, 0}, {0, 0, 0}};
    EXPECT_EQ(cutter.FindRealPolygon(bent).size(), 3u);
    cutter.threshold = 0.06f;
    EXPECT_EQ(cutter.FindRealPolygon(bent).size(), 2u);
}

// A closed convex body cut again and again, keeping the bigger half each time.
TEST(MeshCutterTest, RepeatedCutsOfAConvexBodyStayClosedAndAddUp) {
    auto body = TestSupport::Icosphere(2);
    const float whole = MouseSlice::VolumeOfMesh(*body);
    MeshCutter cutter(256);
    float volume = whole;
    int cuts = 0;
    for (int cut = 0; cut < 12; ++cut) {
        const float a = static_cast<float>(cut) * 2.3999631f; // golden angle: directions all round
        const Vector3 normal(std::cos(a), 0.9f * std::sin(3.0f * a), std::sin(a));
        // Later planes may pass beyond what earlier ones left.
        if (!cutter.SliceMesh(*body, Plane(normal, -0.12f - 0.01f * static_cast<float>(cut % 4)))) continue;
        ++cuts;
        const HalfVolume positive = VolumeOf(cutter.PositiveMesh());
        const HalfVolume negative = VolumeOf(cutter.NegativeMesh());
        EXPECT_NEAR(positive.volume + negative.volume, volume, 2e-6f) << "cut " << cut;
        EXPECT_NEAR(positive.movedVolume, positive.volume, 1e-6f) << "cut " << cut;
        EXPECT_NEAR(negative.movedVolume, negative.volume, 1e-6f) << "cut " << cut;
        const bool keepPositive = cutter.PositiveMesh().surfacearea > cutter.NegativeMesh().surfacearea;
        body = ToMesh(keepPositive ? cutter.PositiveMesh() : cutter.NegativeMesh());
        volume = keepPositive ? positive.volume : negative.volume;
    }
    EXPECT_EQ(cuts, 10);
    EXPECT_LT(volume, whole * 0.1f);
}

TEST(MeshCutterTest, PlanesThatMissOrLeaveOneSideEmptyCutNothing) {
    const auto cube = TestSupport::UnitCube();
    MeshCutter cutter(8);
    EXPECT_FALSE(cutter.SliceMesh(*cube, Plane(Vector3(1, 0, 0), -1.5f))); // past the bounds
    EXPECT_FALSE(cutter.SliceMesh(*cube, Plane(Vector3(1, 0, 0), 0.0f)));  // a face on the plane: all positive
    EXPECT_EQ(cutter.GetFirstVertex(), cube->Vertices().front());
    // Through the sphere's bounding box, past the sphere.
    EXPECT_FALSE(cutter.SliceMesh(*TestSupport::Icosphere(2), Plane(Vector3(1, 1, 1), -0.8f)));
    EXPECT_TRUE(cutter.PositiveMesh().vertices.empty());

    MeshCutter fresh(8);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            fresh.GetFirstVertex();
            FAIL() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(),
                         "Error: Either the mesh has no vertices or GetFirstVertex was called before SliceMesh.");
        }
        EXPECT_FALSE(fresh.SliceMesh(Mesh(), Plane(Vector3(1, 0, 0), -1.0f))); // then: a mesh without vertices
    }
}

TEST(MeshCutterTest, DegenerateMeshesRaiseTheConsistencyErrors) {
    const auto message = [](const Mesh& mesh, const Plane& plane) -> std::string {
        MeshCutter cutter(8);
        try {
            cutter.SliceMesh(mesh, plane);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no error";
    };
    const auto meshOf = [](std::vector<Vector3> vertices, std::vector<std::int32_t> triangles) {
        Mesh mesh;
        const std::size_t count = vertices.size();
        mesh.SetVertices(std::move(vertices));
        mesh.SetNormals(std::vector<Vector3>(count, Vector3(0, 0, 1)));
        mesh.SetUVs(std::vector<Vector2>(count, Vector2(0, 0)));
        mesh.SetTriangles(std::move(triangles));
        return mesh;
    };
    const Plane x0(Vector3(1, 0, 0), 0.0f);
    // One triangle on each side, none across.
    EXPECT_EQ(message(meshOf({{-2, 0, 0}, {-1, 1, 0}, {-1, 0, 0}, {1, 0, 0}, {2, 1, 0}, {2, 0, 0}}, {0, 1, 2, 3, 4, 5}), x0),
              "Error: if added pairs is empty, we should have returned false earlier");
    // The lonely vertex lies on the plane.
    EXPECT_EQ(message(meshOf({{0, 0, 0}, {-1, 1, 0}, {-1, -1, 0}}, {0, 1, 2}), x0),
              "Line-Plane intersect in wrong direction");
    // Without a texture coordinate per vertex there is nothing to interpolate.
    Mesh bare;
    bare.SetVertices({{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    bare.SetTriangles({0, 1, 2});
    EXPECT_NE(message(bare, x0).find("needs one normal and one texture coordinate per vertex"), std::string::npos);

    Tirvane::Cutting::MeshCutting::Intersections intersect;
    try {
        intersect.Intersect(Plane(Vector3(0, 1, 0), 0.0f), Vector3(0, 2, 0), Vector3(0, 1, 0), Vector2(), Vector2());
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Intersect outside of line");
    }
    const auto [point, uv] =
        intersect.Intersect(Plane(Vector3(0, 1, 0), 0.0f), Vector3(0, 2, 0), Vector3(0, -2, 0), Vector2(0, 1), Vector2(1, 0));
    EXPECT_EQ(point, Vector3(0, 0, 0));
    EXPECT_EQ(uv, Vector2(0.5f, 0.5f));
}

// The cutter adds its halves' areas after the fact; the sums must be those of adding each triangle's area as it
// is added, to the last bit (which half is the bigger one may depend on it).
TEST(MeshCutterTest, EachHalfsAreaIsItsTrianglesAreasAddedInOrder) {
    const auto sphere = TestSupport::Icosphere(3);
    MeshCutter cutter(256);
    for (const Plane& plane : {Plane(Vector3(0.3f, 1.0f, 0.2f), -0.013f), Plane(Vector3(-1, 0.2f, 0.5f), 0.3f)}) {
        ASSERT_TRUE(cutter.SliceMesh(*sphere, plane));
        for (const TempMesh* half : {&cutter.PositiveMesh(), &cutter.NegativeMesh()}) {
            float sum = 0.0f;
            for (std::size_t i = 0; i + 2 < half->triangles.size(); i += 3) sum += half->GetTriangleArea(static_cast<int>(i));
            EXPECT_EQ(half->surfacearea, sum);
        }
    }
}

TEST(MeshCutterTest, TriangleAreaIsTheSineFormulaNotTheCrossProduct) {
    TempMesh half(4);
    const Vector3 apex(-3, 0.01f, 0);
    half.vertices = {{0, 0, 0}, {1, 0, 0}, apex};
    half.triangles = {0, 1, 2};
    const float area = half.GetTriangleArea(0);
    EXPECT_EQ(area, 0.5f * Math::Magnitude(apex) * 1.0f * Math::Sin(Math::Angle(apex, Vector3(1, 0, 0)) * 0.0174533f));
    EXPECT_NE(area, 0.5f * Math::Magnitude(Math::Cross(Vector3(1, 0, 0), apex)));
    EXPECT_NEAR(area, 0.005f, 1e-5f);
}

} // namespace
