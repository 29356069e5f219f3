#include "game/cutting/meshcutting/MeshUtils.h"
#include "game/cutting/meshcutting/detail/EdgeChaining.h"

#include "engine/math/MathFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using Engine::Vector3;
using Tirvane::Cutting::MeshCutting::MeshUtils;
namespace Math = Engine::Math;

// The edges of a closed polygon, as (start, end) pairs.
std::vector<Vector3> Loop(const std::vector<Vector3>& corners) {
    std::vector<Vector3> edges;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        edges.push_back(corners[k]);
        edges.push_back(corners[(k + 1) % corners.size()]);
    }
    return edges;
}

// Moves the edges (not their points) into the given order.
std::vector<Vector3> InOrder(const std::vector<Vector3>& edges, const std::vector<int>& order) {
    std::vector<Vector3> out;
    for (int e : order) {
        out.push_back(edges[static_cast<std::size_t>(2 * e)]);
        out.push_back(edges[static_cast<std::size_t>(2 * e + 1)]);
    }
    return out;
}

// Chaining with a plain scan of the later edges, for comparison.
void ReorderByScan(std::vector<Vector3>& pairs) {
    Tirvane::Cutting::MeshCutting::Detail::ChainEdges(
        pairs,
        [&pairs](const Vector3& point, std::int32_t from) -> std::int32_t {
            for (std::size_t e = static_cast<std::size_t>(from); 2 * e + 1 < pairs.size(); ++e) {
                if (Math::Equal(pairs[2 * e], point)) return static_cast<std::int32_t>(e);
            }
            return -1;
        },
        [](std::int32_t, std::int32_t) {});
}

const std::vector<Vector3> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const std::vector<Vector3> kTriangle = {{5, 0, 0}, {6, 0, 0}, {5, 1, 0}};

TEST(MeshUtilsTest, ReorderListChainsShuffledEdgesOfOneLoopFromTheFirstEdge) {
    const auto edges = Loop(kSquare);
    auto pairs = InOrder(edges, {0, 2, 3, 1});
    MeshUtils::ReorderList(pairs);
    EXPECT_EQ(pairs, edges);
}

TEST(MeshUtilsTest, ReorderListClosesOneLoopBeforeChainingTheNext) {
    const auto square = Loop(kSquare);
    const auto triangle = Loop(kTriangle);
    std::vector<Vector3> both = square;
    both.insert(both.end(), triangle.begin(), triangle.end());
    // Square edges 0..3, triangle edges 4..6, interleaved.
    auto pairs = InOrder(both, {5, 2, 6, 0, 4, 3, 1});
    MeshUtils::ReorderList(pairs);
    EXPECT_EQ(pairs, InOrder(both, {5, 6, 4, 0, 1, 2, 3}));
}

TEST(MeshUtilsTest, SwitchPairsKeepsEachPairsOrder) {
    std::vector<Vector3> pairs = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    MeshUtils::SwitchPairs(pairs, 0, 2);
    EXPECT_EQ(pairs, (std::vector<Vector3>{{3, 0, 0}, {4, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    MeshUtils::SwitchPairs(pairs, 2, 2);
    EXPECT_EQ(pairs[2], Vector3(1, 0, 0));
    EXPECT_EQ(MeshUtils::FindCenter(pairs), Vector3(2.5f, 0, 0));
}

// Where several later edges start within the tolerance of an edge's end, the one nearest in the current order
// is taken, as a scan would: points that differ by rounding, repeated points, and points just outside the
// tolerance, on several loops, near cell borders and far from the origin, in many shuffles.
TEST(MeshUtilsTest, ReorderListTakesTheEdgeAScanOfTheLaterEdgesFindsFirst) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-6e-6f, 6e-6f);
    for (int round = 0; round < 200; ++round) {
        std::vector<Vector3> pairs;
        const int loops = 1 + round % 3;
        for (int loop = 0; loop < loops; ++loop) {
            const int corners = 3 + (round + loop) % 6;
            // Corners on a small circle around a cell border (1/256), some of them repeated.
            std::vector<Vector3> points;
            for (int k = 0; k < corners; ++k) {
                const float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(corners);
                const float radius = round % 4 == 0 ? 2e-5f : 0.01f;
                // Some rounds far from the origin, where a float's step exceeds the tolerance.
                const float far = round % 5 == 1 ? 300.0f : 0.0f;
                points.emplace_back(far + 0.0078125f + radius * std::cos(angle) + static_cast<float>(loop) * 0.03f,
                                    0.5f + radius * std::sin(angle), 0.25f);
            }
            for (std::size_t k = 0; k < points.size(); ++k) {
                const Vector3 end = points[(k + 1) % points.size()];
                pairs.push_back(points[k] + Vector3(jitter(random), jitter(random), 0));
                pairs.push_back(end + Vector3(jitter(random), jitter(random), 0));
            }
        }
        std::vector<int> order(pairs.size() / 2);
        for (std::size_t e = 0; e < order.size(); ++e) order[e] = static_cast<int>(e);
        std::shuffle(order.begin(), order.end(), random);
        auto hashed = InOrder(pairs, order);
        auto scanned = hashed;
        MeshUtils::ReorderList(hashed);
        ReorderByScan(scanned);
        ASSERT_EQ(hashed, scanned) << "round " << round;
    }
}

// The chaining grid's cells are 1/256 wide with borders shifted by 0.381966 of a cell, and a cell's points share
// slots with those of its neighbours. Edges starting and ending in clusters (within the tolerance) around points
// where eight cells meet, many in one small block, some repeated, near the origin and far from it, in any order:
// the edge taken is still the one a scan finds first.
TEST(MeshUtilsTest, ReorderListTakesTheScansEdgeWhereCellsMeet) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> jitter(-5.5e-6f, 5.5e-6f);
    for (int round = 0; round < 120; ++round) {
        const float far = round % 4 == 3 ? 300.0f : 0.0f;
        const int spread = round % 3 == 0 ? 2 : 40; // cells between cluster sites: one block, or many
        std::uniform_int_distribution<int> cell(0, spread);
        std::vector<Vector3> sites;
        for (int k = 0; k < 3 + round % 7; ++k) {
            const auto border = [&](int offset) {
                return far + (static_cast<float>(offset + cell(random)) - 0.381966f) / 256.0f;
            };
            sites.emplace_back(border(1), border(128), border(64));
        }
        std::uniform_int_distribution<std::size_t> site(0, sites.size() - 1);
        std::vector<Vector3> pairs;
        for (int e = 0; e < 4 + round % 29; ++e) {
            for (int end = 0; end < 2; ++end) {
                const bool repeated = e > 0 && random() % 5 == 0;
                pairs.push_back(repeated ? pairs[random() % pairs.size()]
                                         : sites[site(random)] + Vector3(jitter(random), jitter(random), jitter(random)));
            }
        }
        auto hashed = pairs;
        auto scanned = pairs;
        MeshUtils::ReorderList(hashed);
        ReorderByScan(scanned);
        ASSERT_EQ(hashed, scanned) << "round " << round;
    }
}

} // namespace
