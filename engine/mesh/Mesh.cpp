/*
 * Stores triangle meshes, builds the cube and sphere, reads meshes from JSON and derives bounds,
 * normals and tangents from the stored channels. Vertices go in before triangles, since indices
 * are checked against them when set and the recalculations rely on that check. Tangents read
 * normals and texture coordinates as well, so they come last. The built-in shapes pass through
 * Assemble, which keeps this order, while JSON text fills the channels directly and gets no
 * tangents.
 */
#include "engine/mesh/Mesh.h"

#include "engine/core/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/math/MathFunctions.h"
#include "engine/settings/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

namespace Engine {
namespace {

// Flattens nested number arrays ([[x, y, z], ..] or [x, y, z, ..]); false on anything else.
bool ReadNumbers(const JsonValue& value, std::vector<float>& out) {
    if (value.kind == JsonValue::Kind::Number) {
        out.push_back(static_cast<float>(value.number));
        return true;
    }
    if (value.kind != JsonValue::Kind::Array) return false;
    // Recursion drops the nesting, so [[1, 2], [3]] reads the same as [1, 2, 3]. On failure, the
    // numbers read so far stay in the output.
    for (const auto& item : value.items) {
        if (!ReadNumbers(item, out)) return false;
    }
    return true;
}

// A missing key succeeds and leaves the output as it was, which is what makes a channel optional.
// A present one must hold a multiple of N numbers: seven numbers fail for N = 3, six give two
// vectors.
template <class V, int N>
bool ReadVectors(const JsonValue& root, std::string_view key, std::vector<V>& out) {
    const JsonValue* value = root.Find(key);
    if (!value) return true;
    std::vector<float> numbers;
    if (!ReadNumbers(*value, numbers) || numbers.size() % N != 0) return false;
    out.resize(numbers.size() / N);
    for (std::size_t i = 0; i < out.size(); ++i) {
        for (int k = 0; k < N; ++k) out[i][k] = numbers[i * N + static_cast<std::size_t>(k)];
    }
    return true;
}

// A built-in shape from its channels, with tangents.
std::shared_ptr<Mesh> Assemble(std::shared_ptr<Mesh> mesh, std::vector<Vector3> vertices, std::vector<Vector3> normals,
                               std::vector<Vector2> uv, std::vector<std::int32_t> triangles) {
    // Vertices first, because SetTriangles checks its indices against them and computes the bounds
    // from them; tangents last, because they read all four lists.
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateTangents();
    return mesh;
}

} // namespace

bool Mesh::IndicesFit(const std::vector<std::int32_t>& triangles) const {
    // A branch-free range pass first (cut meshes of many thousand triangles are set each cut); the search for the
    // index to report only when one is outside.
    std::int32_t lowest = 0, highest = 0;
    for (std::int32_t index : triangles) {
        lowest = std::min(lowest, index);
        highest = std::max(highest, index);
    }
    // The empty list is accepted by itself: with no vertices either, highest would be 0 and 0 < 0
    // would refuse it.
    if (triangles.empty() || (lowest >= 0 && static_cast<std::size_t>(highest) < vertices_.size())) return true;
    for (std::int32_t index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices_.size()) {
            Log::Error("Mesh '" + Name() + "': triangle index " + std::to_string(index) +
                       " is outside its vertices; triangles not set.");
            break;
        }
    }
    return false;
}

// The check covers the vertices present at this call. After replacing them with a shorter list,
// set matching triangles before recalculating normals or tangents.
void Mesh::SetTriangles(const std::vector<std::int32_t>& triangles) {
    if (!IndicesFit(triangles)) return;
    triangles_ = triangles;
    RecalculateBounds();
}

void Mesh::SetTriangles(std::vector<std::int32_t>&& triangles) {
    if (!IndicesFit(triangles)) return;
    triangles_ = std::move(triangles);
    RecalculateBounds();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    tangents_.clear();
    triangles_.clear();
    bounds_ = Engine::Bounds();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Engine::Bounds();
        return;
    }
    // Starting from a real vertex avoids an artificial origin in the box. All vertices count,
    // including those no triangle uses.
    Vector3 min = vertices_.front(), max = vertices_.front();
    for (const Vector3& v : vertices_) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    bounds_.SetMinMax(min, max);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size(), Vector3(0.0f));
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const auto a = static_cast<std::size_t>(triangles_[i]);
        const auto b = static_cast<std::size_t>(triangles_[i + 1]);
        const auto c = static_cast<std::size_t>(triangles_[i + 2]);
        // The cross product is as long as twice the triangle's area, which gives the weighting:
        // edges (2, 0, 0) and (0, 1, 0) add (0, 0, 2). Normalising each face here would lose it.
        const Vector3 face = Math::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (Vector3& n : sums) n = Math::Normalize(n);
    normals_ = std::move(sums);
}

void Mesh::RecalculateTangents() {
    const std::size_t count = vertices_.size();
    // Both channels must match the vertices one to one, since the loops below index them with
    // vertex indices. Normals therefore have to be set or recalculated before this call.
    if (uv_.size() != count || normals_.size() != count) {
        tangents_.assign(count, Vector4(1.0f, 0.0f, 0.0f, 1.0f));
        return;
    }
    // Kept between calls: a cut recalculates both halves every time, and fresh sums of that size each time cost
    // more in page faults than the sums themselves. Both of a vertex's sums side by side for the scattered adds.
    struct Sums {
        Vector3 tan;
        Vector3 bitan;
    };
    // Guards the memset below: clearing raw bytes is only valid for a trivially copyable type, and
    // the size check rules out padding or a wider vector type.
    static_assert(std::is_trivially_copyable_v<Sums> && sizeof(Sums) == 6 * sizeof(float));
    // One buffer per thread, so meshes recalculated on different threads do not mix their sums. It
    // holds the last mesh's values on entry and must be cleared.
    thread_local std::vector<Sums> sums;
    sums.resize(count);
    std::memset(static_cast<void*>(sums.data()), 0, count * sizeof(Sums)); // all 0.0f, at memset's speed
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const std::size_t idx[3] = {static_cast<std::size_t>(triangles_[i]), static_cast<std::size_t>(triangles_[i + 1]),
                                    static_cast<std::size_t>(triangles_[i + 2])};
        const Vector3 e1 = vertices_[idx[1]] - vertices_[idx[0]];
        const Vector3 e2 = vertices_[idx[2]] - vertices_[idx[0]];
        const Vector2 d1 = uv_[idx[1]] - uv_[idx[0]];
        const Vector2 d2 = uv_[idx[2]] - uv_[idx[0]];
        // Solves e1 = d1.x * T + d1.y * B and e2 = d2.x * T + d2.y * B for the directions T and B
        // in which u and v grow. With e1 = (2, 0, 0), e2 = (0, 2, 0), d1 = (1, 0) and d2 = (0, 1),
        // det is 1, T is (2, 0, 0) and B is (0, 2, 0).
        const float det = d1.x * d2.y - d2.x * d1.y;
        // Texture coordinates on one line or point give no unique solution, and dividing by such a
        // det would swamp the sums of the neighbouring triangles.
        if (std::fabs(det) < 1e-12f) continue;
        const float r = 1.0f / det;
        const Vector3 sdir = (e1 * d2.y - e2 * d1.y) * r;
        const Vector3 tdir = (e2 * d1.x - e1 * d2.x) * r;
        for (std::size_t k : idx) {
            sums[k].tan += sdir;
            sums[k].bitan += tdir;
        }
    }
    tangents_.clear();
    tangents_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3& n = normals_[i];
        const Vector3& tan = sums[i].tan;
        // Removes the part along the normal so the tangent lies in the surface: for n = (0, 0, 1),
        // a sum of (3, 0, 4) becomes (3, 0, 0), then (1, 0, 0).
        Vector3 t = Math::Normalize(tan - n * Math::Dot(n, tan));
        if (t == Vector3(0.0f)) t = Vector3(1.0f, 0.0f, 0.0f);
        // Mirrored texture coordinates turn the summed bitangent against n × t and give -1. A zero
        // sum counts as +1.
        const float w = Math::Dot(Math::Cross(n, t), sums[i].bitan) < 0.0f ? -1.0f : 1.0f;
        tangents_.emplace_back(t, w);
    }
}

std::shared_ptr<Mesh> Mesh::CreateCube() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("Cube");
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<std::int32_t> triangles;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {1.0f, -1.0f}) {
            const Vector3 n = axes[axis] * side;
            // Taking the next two axes in cyclic order gives u × v = +axis on both sides, so the
            // winding needs reversing on one of them.
            const Vector3 u = axes[(axis + 1) % 3];
            const Vector3 v = axes[(axis + 2) % 3];
            // Each face adds its own four vertices, since a cube corner needs a different normal
            // per face; the third face starts at 8.
            const auto base = static_cast<std::int32_t>(vertices.size());
            const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            for (const Vector2& c : corners) {
                // Maps corner values 0 and 1 to -0.5 and 0.5: corner (0, 1) of the +x face lies at
                // (0.5, -0.5, 0.5).
                vertices.push_back(n * 0.5f + u * (c.x - 0.5f) + v * (c.y - 0.5f));
                normals.push_back(n);
                uv.push_back(c);
            }
            // Front faces wind so that (b − a) × (c − a) points out.
            const bool flip = Math::Dot(Math::Cross(vertices[base + 1] - vertices[base], vertices[base + 2] - vertices[base]), n) < 0.0f;
            const std::int32_t quad[6] = {0, 1, 2, 0, 2, 3};
            for (int k = 0; k < 6; k += 3) {
                triangles.push_back(base + quad[k]);
                triangles.push_back(base + quad[flip ? k + 2 : k + 1]);
                triangles.push_back(base + quad[flip ? k + 1 : k + 2]);
            }
        }
    }
    return Assemble(std::move(mesh), std::move(vertices), std::move(normals), std::move(uv), std::move(triangles));
}

std::shared_ptr<Mesh> Mesh::CreateSphere(int longitudes, int latitudes) {
    // Fewer than three columns or two bands would enclose no volume, so smaller arguments are
    // raised, not refused.
    longitudes = std::max(3, longitudes);
    latitudes = std::max(2, latitudes);
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("Sphere");
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<std::int32_t> triangles;
    const float pi = 3.14159265358979f;
    for (int j = 0; j <= latitudes; ++j) {
        const float theta = pi * static_cast<float>(j) / static_cast<float>(latitudes);
        // The last column repeats the first one's position with u = 1 instead of 0; sharing it
        // would run the whole texture backwards across the final strip. The default 24 by 16
        // sphere has 25 * 17 = 425 vertices.
        for (int i = 0; i <= longitudes; ++i) {
            const float phi = 2.0f * pi * static_cast<float>(i) / static_cast<float>(longitudes);
            // Theta 0 is the lowest point, so v grows upwards with y.
            const Vector3 n(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
            vertices.push_back(n * 0.5f);
            normals.push_back(n);
            uv.emplace_back(static_cast<float>(i) / static_cast<float>(longitudes),
                            static_cast<float>(j) / static_cast<float>(latitudes));
        }
    }
    const int row = longitudes + 1;
    auto add = [&](int a, int b, int c) {
        const Vector3 face = Math::Cross(vertices[static_cast<std::size_t>(b)] - vertices[static_cast<std::size_t>(a)],
                                         vertices[static_cast<std::size_t>(c)] - vertices[static_cast<std::size_t>(a)]);
        if (Math::SqrMagnitude(face) == 0.0f) return; // a sliver at a pole
        const Vector3 centre = vertices[static_cast<std::size_t>(a)] + vertices[static_cast<std::size_t>(b)] +
                               vertices[static_cast<std::size_t>(c)];
        // The sphere is centred on the origin, so the sum of the corners points outwards; a face
        // pointing against it is turned round by swapping two corners.
        if (Math::Dot(face, centre) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    };
    for (int j = 0; j < latitudes; ++j) {
        for (int i = 0; i < longitudes; ++i) {
            // Corners a and b lie on ring j, c and d on the ring above: with a row of 25, j = 1
            // and i = 2 give 27, 28, 52 and 53.
            const int a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            add(a, c, d);
            add(a, d, b);
        }
    }
    return Assemble(std::move(mesh), std::move(vertices), std::move(normals), std::move(uv), std::move(triangles));
}

std::shared_ptr<Mesh> Mesh::FromJson(std::string_view text) {
    const auto root = JsonReader::Parse(text);
    auto mesh = std::make_shared<Mesh>();
    std::vector<float> indices;
    const JsonValue* triangles = root ? root->Find("triangles") : nullptr;
    // The root is tested first because the later terms dereference it.
    if (!root || root->kind != JsonValue::Kind::Object || !ReadVectors<Vector3, 3>(*root, "vertices", mesh->vertices_) ||
        !ReadVectors<Vector3, 3>(*root, "normals", mesh->normals_) || !ReadVectors<Vector2, 2>(*root, "uv", mesh->uv_) ||
        (triangles && (!ReadNumbers(*triangles, indices) || indices.size() % 3 != 0))) {
        Log::Error("A mesh resource is not a mesh.");
        return nullptr;
    }
    if (const JsonValue* name = root->Find("name"); name && name->kind == JsonValue::Kind::String) mesh->SetName(name->text);
    std::vector<std::int32_t> list;
    list.reserve(indices.size());
    for (float index : indices) {
        // Tested while still a float, because the cast would silently turn 1.5 into 1. With three
        // vertices, 2 passes and 3 is refused.
        if (index != std::floor(index) || index < 0.0f || index >= static_cast<float>(mesh->vertices_.size())) {
            Log::Error("Mesh '" + mesh->Name() + "': a triangle index is not one of its vertices.");
            return nullptr;
        }
        list.push_back(static_cast<std::int32_t>(index));
    }
    mesh->SetTriangles(std::move(list));
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Load(std::string_view path) {
    const auto text = Resources::Load(path);
    if (!text) {
        Log::Error("No mesh resource '" + std::string(path) + "'.");
        return nullptr;
    }
    // FromJson logs its own failures, so its null is passed on without a second message.
    return FromJson(*text);
}

} // namespace Engine
