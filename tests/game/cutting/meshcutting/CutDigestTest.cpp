// Cut results pinned to the last bit: the speed of the cutter may change, its results may not. The geometry of
// both halves (and, through MouseSlice, the body's new mesh, the piece's mesh and the volume) is hashed and
// compared with digests recorded from the straightforward implementation; each half's area is compared with the
// area formula applied triangle by triangle in order.

#include "game/cutting/MouseSlice.h"
#include "game/cutting/meshcutting/MeshCutter.h"

#include "engine/math/MathFunctions.h"
#include "engine/math/Plane.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/CutMeshes.h"
#include "tests/support/SlicingRig.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Mesh;
using Engine::Plane;
using Engine::Vector3;
using Tirvane::Cutting::MouseSlice;
using Tirvane::Cutting::MeshCutting::MeshCutter;
using Tirvane::Cutting::MeshCutting::TempMesh;
namespace Math = Engine::Math;

// FNV-1a over the bytes of the lists given.
class Digest {
public:
    // Hashes the elements as they lie in memory, so T must be a type without padding, whose bytes
    // would be arbitrary. Floats count by their bits: 0.0f and -0.0f compare equal but give
    // different digests. The order of chained calls is part of the result.
    template <class T>
    Digest& Add(const std::vector<T>& list) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(list.data());
        // FNV-1a mixes the byte in before it multiplies; the other order would give other digests.
        // The product wraps modulo 2^64, which is well defined for an unsigned type. An empty list
        // leaves the hash as it was.
        for (std::size_t i = 0; i < list.size() * sizeof(T); ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001B3ull;
        return *this;
    }
    Digest& Add(float value) { return Add(std::vector<float>{value}); }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

// The order of the four lists must stay as it is, since the recorded digests depend on it.
// surfacearea is left out and checked apart, against AreaOneByOne.
std::uint64_t HalfDigest(const TempMesh& half) {
    return Digest().Add(half.vertices).Add(half.normals).Add(half.uvs).Add(half.triangles).Value();
}

// ½ · |a| · |b| · sin(Angle(a, b) × 0.0174533) for each triangle, added in order.
float AreaOneByOne(const TempMesh& half) {
    float sum = 0.0f;
    // Written as i + 2 < size because size() - 2 would wrap round to a huge value for an empty
    // list.
    for (std::size_t i = 0; i + 2 < half.triangles.size(); i += 3) {
        const Vector3 origin = half.vertices[static_cast<std::size_t>(half.triangles[i])];
        // a runs to the third corner and b to the second. The result is compared exactly, so the
        // order of the factors and of the additions counts: float arithmetic rounds at each step,
        // and a regrouped sum can differ in its last bit.
        const Vector3 a = half.vertices[static_cast<std::size_t>(half.triangles[i + 2])] - origin;
        const Vector3 b = half.vertices[static_cast<std::size_t>(half.triangles[i + 1])] - origin;
        sum += 0.5f * Math::Magnitude(a) * Math::Magnitude(b) * Math::Sin(Math::Angle(a, b) * 0.0174533f);
    }
    return sum;
}

struct PinnedCut {
    std::string name;
    // Called inside the test, so registering the suite stores a callable and builds no mesh.
    std::function<std::shared_ptr<Mesh>()> mesh;
    Plane plane;
    std::uint64_t positive;
    std::uint64_t negative;
};

// GoogleTest finds this by argument-dependent lookup, and failure messages then show the name
// rather than the raw bytes of the struct.
void PrintTo(const PinnedCut& cut, std::ostream* os) { *os << cut.name; }

class PinnedCutTest : public ::testing::TestWithParam<PinnedCut> {};

TEST_P(PinnedCutTest, HalvesAreBitForBitThoseRecorded) {
    const PinnedCut& cut = GetParam();
    const auto mesh = cut.mesh();
    MeshCutter cutter(256);
    // Twice: the second cut runs on the lists the first one left.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(cutter.SliceMesh(*mesh, cut.plane));
        EXPECT_EQ(HalfDigest(cutter.PositiveMesh()), cut.positive);
        EXPECT_EQ(HalfDigest(cutter.NegativeMesh()), cut.negative);
        // EXPECT_EQ compares the floats exactly, where EXPECT_FLOAT_EQ would let a difference of a
        // few last bits pass.
        EXPECT_EQ(cutter.PositiveMesh().surfacearea, AreaOneByOne(cutter.PositiveMesh()));
        EXPECT_EQ(cutter.NegativeMesh().surfacearea, AreaOneByOne(cutter.NegativeMesh()));
    }
}

// A plane's distance is added to the dot product with its normal, so (1, 0, 0) with -0.5 is the
// plane x = 0.5. The name of a cut becomes part of its test's name, so it must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    MeshCutter, PinnedCutTest,
    ::testing::Values(
        PinnedCut{"CubeThroughItsMiddle", TestSupport::UnitCube, Plane(Vector3(1, 0, 0), -0.5f), 0x0f27125396a46b6eull, 0xdd39add7936e768eull},
        PinnedCut{"CubeHexagon", TestSupport::UnitCube, Plane(Vector3(1, 1, 1), -1.5f), 0x7fa543d5aaa13adfull, 0x9699844621499524ull},
        PinnedCut{"Icosphere2", [] { return TestSupport::Icosphere(2); }, Plane(Vector3(0.3f, 1.0f, 0.2f), -0.013f), 0x0284041e9995ad05ull, 0xd92c007b2b93b049ull},
        PinnedCut{"Icosphere3Slanted", [] { return TestSupport::Icosphere(3); }, Plane(Vector3(-1, 0.2f, 0.5f), 0.3f), 0x760e0d7a4bd52a0full, 0x9a573c526e4ff5d6ull},
        PinnedCut{"Icosphere4", [] { return TestSupport::Icosphere(4); }, Plane(Vector3(0.3f, 1.0f, 0.2f), -0.013f), 0x57f97dbb6b5b5ce8ull, 0x08092a7e239a396eull},
        PinnedCut{"Icosphere5NearTheRim", [] { return TestSupport::Icosphere(5); }, Plane(Vector3(0, 0, 1), -0.48f), 0xb2382b6085159d34ull, 0x74789f12a8011cc7ull},
        PinnedCut{"Plate16", [] { return TestSupport::RidgedPlate(16); }, Plane(Vector3(0, 1, 0), -0.5f), 0x8cd48f71e4da557bull, 0x76a291c4933cd872ull},
        PinnedCut{"Plate48Tilted", [] { return TestSupport::RidgedPlate(48); }, Plane(Vector3(0.1f, 1, 0.05f), -0.52f), 0xecf25034fd4d5026ull, 0x36b3ebd3a5e54060ull}),
    [](const auto& info) { return info.param.name; });

// The whole cut of a body: its new mesh (with tangents and bounds), the piece's mesh and the volume.
TEST(PinnedSliceObjectTest, BodyPieceAndVolumeAreBitForBitThoseRecorded) {
    struct Case {
        std::shared_ptr<Mesh> mesh;
        Plane plane;
        // Covers the body's mesh and the volume together, while piece covers a mesh alone.
        std::uint64_t body;
        std::uint64_t piece;
    };
    const std::vector<Case> cases = {
        {TestSupport::Icosphere(3), Plane(Vector3(0.3f, 1.0f, 0.2f), -0.013f), 0x7633a433c512fb1aull, 0x04425494e7c92840ull},
        {TestSupport::RidgedPlate(16), Plane(Vector3(0, 1, 0), -0.5f), 0x704d75326ed17805ull, 0xb4af3509304d85e5ull},
    };
    for (const Case& c : cases) {
        // These calls act on state that outlives a rig; clearing it here keeps the first case's
        // objects out of the second.
        Engine::FrameLoop::ResetForTests();
        Engine::Physics::ResetForTests();
        const TestSupport::SlicingRig rig(c.mesh);
        const auto& [body, container, slicer] = rig;
        std::vector<Engine::Ref<Engine::GameObject>> positives, negatives;
        ASSERT_TRUE(slicer->SliceObject(c.plane, body, positives, negatives));
        const auto digestOf = [](const Mesh& mesh) {
            return Digest()
                .Add(mesh.Vertices()).Add(mesh.Normals()).Add(mesh.Uv()).Add(mesh.Tangents()).Add(mesh.Triangles())
                .Add(mesh.GetBounds().Center().x).Add(mesh.GetBounds().Extents().y)
                .Value();
        };
        // Stops here unless the container holds exactly one child, since GetChild(0) below is
        // taken to be the piece.
        ASSERT_EQ(container->GetTransform()->ChildCount(), 1u);
        const auto piece = container->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Engine::MeshFilter>()->Mesh();
        // The mesh digest goes in as one 8-byte value, followed by the 4 bytes of the volume, so
        // one recorded number covers both.
        const std::uint64_t bodyDigest =
            Digest().Add(std::vector<std::uint64_t>{digestOf(*body->GetComponent<Engine::MeshFilter>()->Mesh())})
                .Add(slicer->CurrentMeshVolume()).Value();
        EXPECT_EQ(bodyDigest, c.body);
        EXPECT_EQ(digestOf(*piece), c.piece);
    }
    Engine::FrameLoop::ResetForTests();
    Engine::Physics::ResetForTests();
}

} // namespace
