#pragma once

#include "engine/math/MathFunctions.h"
#include "game/cutting/meshcutting/MeshUtils.h"

#include <cstdint>
#include <vector>

namespace Tirvane::Cutting::MeshCutting::Detail {

// MeshUtils::ReorderList's walk over the edges, apart from how the next edge is found: findFrom(point, edge)
// gives the position (in edges) of the first edge at or after `edge` that starts at `point`, or -1; swapped(a, b)
// hears of every exchange of the edges at positions a and b.
template <class FindFrom, class Swapped>
void ChainEdges(std::vector<Engine::Vector3>& pairs, FindFrom&& findFrom, Swapped&& swapped) {
    const int count = static_cast<int>(pairs.size()) & ~1;
    const auto at = [&pairs](int i) -> const Engine::Vector3& { return pairs[static_cast<std::size_t>(i)]; };
    int loopStart = 0;
    int i = 0;
    while (i < count) {
        const std::int32_t found = findFrom(at(i + 1), (i + 2) / 2);
        if (found >= 0 && found * 2 != i + 2) {
            MeshUtils::SwitchPairs(pairs, i + 2, found * 2);
            swapped((i + 2) / 2, found);
        }
        if (i + 3 >= count) break;
        if (Engine::Math::Equal(at(i + 3), at(loopStart))) {
            loopStart = i + 4;
            i = loopStart;
        } else {
            i += 2;
        }
    }
}

} // namespace Tirvane::Cutting::MeshCutting::Detail
