#include "game/cutting/meshcutting/MeshUtils.h"

#include "engine/math/MathFunctions.h"
#include "game/cutting/meshcutting/detail/EdgeChaining.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace Tirvane::Cutting::MeshCutting {

using Engine::Vector3;
namespace Math = Engine::Math;

namespace {

// Finds, for the end of the edge at hand, the first later edge (in the current order) that starts at an equal
// point, without scanning every later edge: the edges' start points are hashed by a grid of cells much larger
// than the equality tolerance, so a look-up visits one cell (up to eight near cell borders). Which edges start
// where an edge ends does not change as edges move, so Build finds those successors for every edge at once (the
// look-ups then overlap, where one after another each would wait for memory); a query keeps, among the current
// edge's successors not yet placed, the one at the smallest position. That is the edge a scan of the later
// positions would find first.
class EdgeChainer {
public:
    void Build(const std::vector<Vector3>& pairs) {
        const std::size_t edges = pairs.size() / 2;
        position_.resize(edges);
        edgeAt_.resize(edges);
        shift_ = 60;
        // At most two thirds full: short runs, and a table small enough to stay in cache.
        while ((std::size_t{1} << (64 - shift_)) < edges + edges / 2) --shift_;
        slots_.assign(std::size_t{1} << (64 - shift_), Slot{});
        mask_ = slots_.size() - 1;
        for (std::size_t e = 0; e < edges; ++e) {
            position_[e] = static_cast<std::int32_t>(e);
            edgeAt_[e] = static_cast<std::int32_t>(e);
            const Vector3& start = pairs[2 * e];
            std::size_t at = Home(Key(start));
            while (slots_[at].edge >= 0) at = (at + 1) & mask_;
            slots_[at] = {start, static_cast<std::int32_t>(e)};
        }
        successors_.clear();
        // Most ends have one successor; more only where the cut passes through a vertex or loops touch.
        successors_.reserve(edges + edges / 4);
        successorsFrom_.resize(edges + 1);
        for (std::size_t e = 0; e < edges; ++e) {
            successorsFrom_[e] = static_cast<std::int32_t>(successors_.size());
            AddEdgesStartingAt(pairs[2 * e + 1]);
        }
        successorsFrom_[edges] = static_cast<std::int32_t>(successors_.size());
    }

    // The position of the first edge at or after `from` that starts where the edge at from - 1 ends; -1 when none.
    std::int32_t FindFrom(std::int32_t from) const {
        const auto current = static_cast<std::size_t>(edgeAt_[static_cast<std::size_t>(from - 1)]);
        std::int32_t best = -1;
        for (std::int32_t k = successorsFrom_[current]; k < successorsFrom_[current + 1]; ++k) {
            const std::int32_t at = position_[static_cast<std::size_t>(successors_[static_cast<std::size_t>(k)])];
            if (at >= from && (best < 0 || at < best)) best = at;
        }
        return best;
    }

    // The edges at positions a and b were exchanged.
    void Swapped(std::int32_t a, std::int32_t b) {
        std::swap(edgeAt_[static_cast<std::size_t>(a)], edgeAt_[static_cast<std::size_t>(b)]);
        position_[static_cast<std::size_t>(edgeAt_[static_cast<std::size_t>(a)])] = a;
        position_[static_cast<std::size_t>(edgeAt_[static_cast<std::size_t>(b)])] = b;
    }

private:
    // Appends to successors_ every edge whose start equals `point` (an edge twice when two of the cells visited
    // share slots: harmless, as FindFrom keeps the smallest position).
    void AddEdgesStartingAt(const Vector3& point) {
        std::int32_t low[3], high[3];
        for (int k = 0; k < 3; ++k) {
            low[k] = Coordinate(static_cast<double>(point[k]) - kReach);
            high[k] = Coordinate(static_cast<double>(point[k]) + kReach);
        }
        for (std::int32_t x = low[0]; x <= high[0]; ++x) {
            for (std::int32_t y = low[1]; y <= high[1]; ++y) {
                for (std::int32_t z = low[2]; z <= high[2]; ++z) {
                    // A cell's starts lie in the run of taken slots from its home on (with those of other cells).
                    for (std::size_t at = Home({x, y, z}); slots_[at].edge >= 0; at = (at + 1) & mask_) {
                        if (Math::Equal(slots_[at].start, point)) successors_.push_back(slots_[at].edge);
                    }
                }
            }
        }
    }

    struct CellKey {
        std::int32_t x = 0, y = 0, z = 0;
    };
    // An edge's start beside its index, so that a look-up reads one run of memory.
    struct Slot {
        Vector3 start{0.0f};
        std::int32_t edge = -1; // -1: free
    };

    // Points closer than this may be equal (squared distance below 1e-10); a little more, for rounding.
    static constexpr double kReach = 1.5e-5;
    // 1/256: with bodies about a unit across, a cell holds few cut points.
    static constexpr double kCellsPerUnit = 256.0;
    // Where the cell borders lie, in cells. Meshes built on a grid put their points (and the points where a plane
    // through grid points cuts them) on multiples of a power of two, which would be cell borders, each look-up then
    // visiting eight cells; shifted by an irrational fraction of a cell, the borders miss every such point.
    static constexpr double kGridOffset = 0.3819660112501051;
    static constexpr double kLastCell = 2e9;

    // In double precision, so that the reach is not lost to rounding far from the origin.
    static std::int32_t Coordinate(double value) {
        const double cell = std::floor(value * kCellsPerUnit + kGridOffset);
        // Far-away or non-finite points share the outermost cells: slower, never wrong.
        if (!(cell > -kLastCell)) return static_cast<std::int32_t>(-kLastCell);
        if (!(cell < kLastCell)) return static_cast<std::int32_t>(kLastCell);
        return static_cast<std::int32_t>(cell);
    }
    static CellKey Key(const Vector3& point) {
        return {Coordinate(point.x), Coordinate(point.y), Coordinate(point.z)};
    }
    // The first slot a cell's starts may take. The cells of one 4 × 4 × 4 block have consecutive homes from the
    // block's hashed slot on: points near each other, which the walk along a cut visits one after another, are
    // then near each other in memory too.
    std::size_t Home(const CellKey& key) const {
        const auto block = [](std::int32_t c) { return static_cast<std::uint32_t>(c) >> 2; };
        const auto within = [](std::int32_t c) { return static_cast<std::size_t>(static_cast<std::uint32_t>(c) & 3u); };
        std::uint64_t h = block(key.x);
        h = (h * 0x9E3779B97F4A7C15ull) ^ block(key.y);
        h = (h * 0x9E3779B97F4A7C15ull) ^ block(key.z);
        const auto base = static_cast<std::size_t>((h * 0x9E3779B97F4A7C15ull) >> shift_);
        return (base + (within(key.x) << 4 | within(key.y) << 2 | within(key.z))) & mask_;
    }

    std::vector<std::int32_t> position_;    // by edge: its current position (in edges)
    std::vector<std::int32_t> edgeAt_;      // by position
    std::vector<std::int32_t> successorsFrom_; // by edge: where its successors start in successors_
    std::vector<std::int32_t> successors_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    int shift_ = 60;
};

} // namespace

void MeshUtils::ReorderList(std::vector<Vector3>& pairs) {
    // Kept across calls (main thread), so cutting a mesh no larger than the last one allocates nothing.
    static thread_local EdgeChainer chainer;
    if (pairs.size() < 2) return;
    chainer.Build(pairs);
    Detail::ChainEdges(
        // ChainEdges asks for the successor of the edge at from - 1, by its end point.
        pairs, [](const Vector3&, std::int32_t from) { return chainer.FindFrom(from); },
        [](std::int32_t a, std::int32_t b) { chainer.Swapped(a, b); });
}

void MeshUtils::SwitchPairs(std::vector<Vector3>& pairs, int pos1, int pos2) {
    if (pos1 == pos2) return;
    std::swap(pairs[static_cast<std::size_t>(pos1)], pairs[static_cast<std::size_t>(pos2)]);
    std::swap(pairs[static_cast<std::size_t>(pos1 + 1)], pairs[static_cast<std::size_t>(pos2 + 1)]);
}

Vector3 MeshUtils::FindCenter(const std::vector<Vector3>& pairs) {
    Vector3 center(0.0f);
    for (const Vector3& point : pairs) center += point;
    return pairs.empty() ? center : center / static_cast<float>(pairs.size());
}

} // namespace Tirvane::Cutting::MeshCutting
