#pragma once

#include "engine/scene/MathTypes.h"

#include <vector>

namespace Tirvane::Cutting::MeshCutting {

// Operations on lists of cut edges: two points per edge, the edge's start first.
class MeshUtils {
public:
    // Chains the edges head to tail: from the first edge on, the next edge is the first later one that starts
    // where the current one ends (points equal within 1e-5). When an edge ends where the loop started, the loop
    // is closed and the next one starts with the following edge. Edges that continue nothing stay in place.
    static void ReorderList(std::vector<Engine::Vector3>& pairs);
    // Exchanges the edge starting at pos1 with the one starting at pos2.
    static void SwitchPairs(std::vector<Engine::Vector3>& pairs, int pos1, int pos2);
    // The average of the points.
    static Engine::Vector3 FindCenter(const std::vector<Engine::Vector3>& pairs);
};

} // namespace Tirvane::Cutting::MeshCutting
