#pragma once

#include "engine/math/MathFunctions.h"
#include "engine/mesh/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// Closed meshes to cut, shared by the game's tests and the cutting benchmark. Header only.
namespace TestSupport {

// The cube [0, 1]³: four vertices per face (24), facing out, with the face normals and texture coordinates.
inline std::shared_ptr<Engine::Mesh> UnitCube() {
    auto mesh = Engine::Mesh::CreateCube();
    std::vector<Engine::Vector3> vertices = mesh->Vertices();
    for (auto& v : vertices) v += Engine::Vector3(0.5f);
    mesh->SetVertices(std::move(vertices));
    mesh->RecalculateBounds();
    return mesh;
}

// An icosphere of radius 0.5 about the origin: 20 × 4^subdivisions triangles facing out, vertices shared
// between triangles, normals along the radius, texture coordinates from longitude and latitude.
inline std::shared_ptr<Engine::Mesh> Icosphere(int subdivisions) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<Engine::Vector3> vertices = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                             {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::int32_t> triangles = {0, 11, 5, 0, 5,  1,  0,  1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                                           4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3, 9,  4, 3, 4,  2,  3, 2, 6, 3,
                                           6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6, 2, 10, 8,  6, 7, 9, 8, 1};
    for (auto& v : vertices) v = Engine::Math::Normalize(v);
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> midpoints;
        const auto midpoint = [&](std::int32_t a, std::int32_t b) {
            const auto key = std::minmax(a, b);
            const auto found = midpoints.find(key);
            if (found != midpoints.end()) return found->second;
            vertices.push_back(Engine::Math::Normalize(vertices[static_cast<std::size_t>(a)] +
                                                       vertices[static_cast<std::size_t>(b)]));
            const auto index = static_cast<std::int32_t>(vertices.size() - 1);
            midpoints.emplace(key, index);
            return index;
        };
        std::vector<std::int32_t> finer;
        finer.reserve(triangles.size() * 4);
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            const std::int32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
            const std::int32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            finer.insert(finer.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        triangles = std::move(finer);
    }
    std::vector<Engine::Vector3> normals = vertices;
    std::vector<Engine::Vector2> uv;
    uv.reserve(vertices.size());
    for (const auto& n : normals) {
        uv.emplace_back(0.5f + std::atan2(n.z, n.x) / 6.2831853f, 0.5f + std::asin(n.y) / 3.1415927f);
    }
    for (auto& v : vertices) v *= 0.5f;
    // Outward winding: (b − a) × (c − a) along the radius.
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const auto& a = vertices[static_cast<std::size_t>(triangles[i])];
        const auto& b = vertices[static_cast<std::size_t>(triangles[i + 1])];
        const auto& c = vertices[static_cast<std::size_t>(triangles[i + 2])];
        if (Engine::Math::Dot(Engine::Math::Cross(b - a, c - a), a + b + c) < 0.0f) std::swap(triangles[i + 1], triangles[i + 2]);
    }
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName("Icosphere");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// A closed n × n heightfield in the unit cube: a flat bottom at y = 0 and a top folded into ridges along z, its
// columns alternately at heights 0.25 and 0.75, so a cut at y = 0.5 crosses every top triangle (and n / 2
// separate strips of the solid).
inline std::shared_ptr<Engine::Mesh> RidgedPlate(int n) {
    std::vector<Engine::Vector3> vertices;
    std::vector<std::int32_t> triangles;
    const auto step = 1.0f / static_cast<float>(n);
    const auto grid = [&](bool top) {
        const auto base = static_cast<std::int32_t>(vertices.size());
        for (int i = 0; i <= n; ++i) {
            for (int j = 0; j <= n; ++j) {
                const float height = top ? (i % 2 == 0 ? 0.25f : 0.75f) : 0.0f;
                vertices.emplace_back(static_cast<float>(i) * step, height, static_cast<float>(j) * step);
            }
        }
        return base;
    };
    const std::int32_t topBase = grid(true);
    const std::int32_t bottomBase = grid(false);
    const auto at = [n](std::int32_t base, int i, int j) { return base + i * (n + 1) + j; };
    const auto quad = [&](std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        triangles.insert(triangles.end(), {a, b, c, a, c, d});
    };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            quad(at(topBase, i, j), at(topBase, i, j + 1), at(topBase, i + 1, j + 1), at(topBase, i + 1, j));
            quad(at(bottomBase, i, j), at(bottomBase, i + 1, j), at(bottomBase, i + 1, j + 1), at(bottomBase, i, j + 1));
        }
        // The walls at z = 0 and z = 1 (along x), and at x = 0 and x = 1 (along z).
        quad(at(topBase, i, 0), at(topBase, i + 1, 0), at(bottomBase, i + 1, 0), at(bottomBase, i, 0));
        quad(at(topBase, i + 1, n), at(topBase, i, n), at(bottomBase, i, n), at(bottomBase, i + 1, n));
        quad(at(topBase, 0, i + 1), at(topBase, 0, i), at(bottomBase, 0, i), at(bottomBase, 0, i + 1));
        quad(at(topBase, n, i), at(topBase, n, i + 1), at(bottomBase, n, i + 1), at(bottomBase, n, i));
    }
    std::vector<Engine::Vector2> uv;
    uv.reserve(vertices.size());
    for (const auto& v : vertices) uv.emplace_back(v.x, v.z);
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName("RidgedPlate");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

} // namespace TestSupport
