// Physics world costs: one physics step with 1,000 kinematic trigger boxes and a moving trigger sphere (the
// contacts of every step), a ray cast among those boxes, and a ray cast on a 5,000-triangle mesh collider; each
// beside a brute-force scan of the same work in the same run (every pair, every box, every triangle), whose
// ratio the tree has to beat.

#include "engine/math/MathFunctions.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/Geometry.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace Engine;

// Length of the step passed to world.Step; the brute-force loop tests overlaps only and has no use
// for it.
constexpr float kStep = 0.02f;

// Counts the sphere's contacts, so the callbacks are part of the measured step.
class Counter : public Behaviour {
public:
    // Enter and Stay add to the same total, so a contact that begins and one that goes on weigh
    // the same, as an overlapping pair does in the brute-force count.
    void OnTriggerEnter(Collider&) override { ++contacts; }
    void OnTriggerStay(Collider&) override { ++contacts; }
    std::int64_t contacts = 0;
};

struct Field {
    std::vector<Ref<BoxCollider>> boxes;
    Ref<SphereCollider> sphere;
    Ref<Counter> counter;
};

// 10 × 10 × 10 unit boxes, 2 apart, and a sphere of radius 0.8 that moves through them.
Field MakeField() {
    // Both resets come before anything is created, because the benchmark library may call a
    // benchmark function several times with different iteration counts, and each call builds its
    // own field.
    FrameLoop::ResetForTests();
    Physics::ResetForTests();
    Field field;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            for (int z = 0; z < 10; ++z) {
                auto object = GameObject::Create("box");
                object->GetTransform()->SetPosition({x * 2.0f, y * 2.0f, z * 2.0f});
                // The yaw runs from 0 degrees (x = 0, z = 0) to 72 (x = 9, z = 9), so most boxes
                // are not aligned with the axes. A unit box turned by 45 degrees is about 1.41
                // wide, still less than the spacing of 2, so the boxes never touch each other and
                // every contact involves the sphere.
                object->GetTransform()->SetRotation(Rotations::Euler(0, static_cast<float>(x * 7 + z), 0));
                auto box = object->AddComponent<BoxCollider>();
                box->SetIsTrigger(true);
                object->AddComponent<Rigidbody>()->SetIsKinematic(true);
                field.boxes.push_back(box);
            }
        }
    }
    auto object = GameObject::Create("sphere");
    field.sphere = object->AddComponent<SphereCollider>();
    field.sphere->SetRadius(0.8f);
    field.sphere->SetIsTrigger(true);
    object->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Only the sphere's object carries a Counter, so a sphere and box pair is not counted a second
    // time from the box's side.
    field.counter = object->AddComponent<Counter>();
    return field;
}

// Each coordinate stays between 1 and 17, inside the grid of centres from 0 to 18; step 0 gives
// (9, 17, 9). The sphere moves by about 0.5 at most per step, except where the path jumps back to
// its start after 1,000 steps.
Vector3 SpherePath(std::int64_t i) {
    const float t = static_cast<float>(i % 1000) * 0.05f;
    return {9.0f + 8.0f * std::sin(t), 9.0f + 8.0f * std::cos(t * 0.7f), 9.0f + 8.0f * std::sin(t * 0.3f)};
}

void BM_StepTree(benchmark::State& state) {
    Field field = MakeField();
    auto& world = Detail::PhysicsWorld::Get();
    std::int64_t i = 0;
    for (auto _ : state) {
        // The sphere moves before the step, so the contacts belong to the new position.
        field.sphere->GetTransform()->SetPosition(SpherePath(i++));
        world.Step(kStep);
    }
    // Contacts per step, to be compared with the brute-force figure: both follow SpherePath from
    // 0, but averages over different iteration counts can differ a little.
    state.counters["contacts"] = static_cast<double>(field.counter->contacts) / static_cast<double>(state.iterations());
    FrameLoop::ResetForTests();
    Physics::ResetForTests();
}
BENCHMARK(BM_StepTree)->Unit(benchmark::kMicrosecond);

// The same step without a tree: every collider placed, every pair of the 1,001 tested.
void BM_StepBruteForce(benchmark::State& state) {
    Field field = MakeField();
    std::vector<Collider*> all;
    for (auto& box : field.boxes) all.push_back(box.Get());
    all.push_back(field.sphere.Get());
    // Sized once and overwritten in place on every step; shapes[k] belongs to all[k].
    std::vector<Detail::WorldShape> shapes(all.size());
    std::int64_t i = 0, contacts = 0;
    for (auto _ : state) {
        field.sphere->GetTransform()->SetPosition(SpherePath(i++));
        for (std::size_t k = 0; k < all.size(); ++k) {
            const Transform* t = all[k]->GetTransform();
            all[k]->Place(t->Position(), t->Rotation(), t->LossyScale(), shapes[k]);
        }
        for (std::size_t a = 0; a < shapes.size(); ++a) {
            // Starting at a + 1 visits each unordered pair once and never pairs a shape with
            // itself: 1,001 * 1,000 / 2 = 500,500 pairs.
            for (std::size_t b = a + 1; b < shapes.size(); ++b) {
                const auto& sa = shapes[a];
                const auto& sb = shapes[b];
                // A gap on one axis is enough to rule out an overlap. With the sphere at x = 9,
                // its bounds start at 8.2, while a box centred at x = 6 ends by about 6.71, so the
                // first comparisons drop the pair. Bounds that just touch still go on to the exact
                // test.
                if (sa.aabbMin.x > sb.aabbMax.x || sb.aabbMin.x > sa.aabbMax.x || sa.aabbMin.y > sb.aabbMax.y ||
                    sb.aabbMin.y > sa.aabbMax.y || sa.aabbMin.z > sb.aabbMax.z || sb.aabbMin.z > sa.aabbMax.z)
                    continue;
                contacts += Detail::Overlap(sa, sb) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(contacts);
    }
    state.counters["contacts"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
    FrameLoop::ResetForTests();
    Physics::ResetForTests();
}
BENCHMARK(BM_StepBruteForce)->Unit(benchmark::kMicrosecond);

// Rays start at x = -5 and head along +x with a sideways slope of at most 0.2 in y and z, so some
// pass between the boxes or leave the grid. Ray 0 starts at (-5, 9, 18) with no slope in y and
// misses: it runs midway between the layers at y = 8 and y = 10. The sequence repeats after 997
// rays.
Ray FieldRay(std::int64_t i) {
    const float t = static_cast<float>(i % 997);
    const Vector3 origin(-5.0f, 9.0f + 9.0f * std::sin(t * 1.3f), 9.0f + 9.0f * std::cos(t * 0.7f));
    return Ray(origin, Vector3(1.0f, 0.2f * std::sin(t), 0.2f * std::cos(t * 1.1f)));
}

void BM_RaycastTree(benchmark::State& state) {
    Field field = MakeField();
    std::int64_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) hits += Physics::Raycast(FieldRay(i++), hit, 999.0f) ? 1 : 0;
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    FrameLoop::ResetForTests();
    Physics::ResetForTests();
}
BENCHMARK(BM_RaycastTree)->Unit(benchmark::kMicrosecond);

// Every box tested exactly, none skipped by a tree (placements already known, as the tree's are).
void BM_RaycastBruteForce(benchmark::State& state) {
    Field field = MakeField();
    std::vector<Detail::WorldShape> shapes(field.boxes.size());
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        const Transform* t = field.boxes[k]->GetTransform();
        field.boxes[k]->Place(t->Position(), t->Rotation(), t->LossyScale(), shapes[k]);
    }
    std::int64_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray ray = FieldRay(i++);
        float best = 999.0f;
        bool found = false;
        for (const auto& shape : shapes) {
            // Neither variable is initialised, so distance may be read only after RayBox returns
            // true.
            float distance;
            Vector3 normal;
            // The nearest distance so far is passed as the limit, so it shrinks with each hit.
            if (Detail::RayBox(ray.Origin(), ray.Direction(), best, shape, distance, normal)) {
                best = distance;
                found = true;
            }
        }
        hits += found ? 1 : 0;
    }
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    FrameLoop::ResetForTests();
    Physics::ResetForTests();
}
BENCHMARK(BM_RaycastBruteForce)->Unit(benchmark::kMicrosecond);

// A sphere of 50 × 51 quads: about 5,000 triangles.
std::shared_ptr<Mesh> BigMesh() {
    // 50 * 51 = 2,550 quads at two triangles each would make 5,100; the triangles counter reports
    // the actual number.
    auto mesh = Mesh::CreateSphere(50, 51);
    return mesh;
}

// Aims from the plane z = -3 at a point in the plane z = 0, at most 0.45 from the centre in x and
// in y. Ray 0 goes from (0, 3, -3) to (0, 0.45, 0). The direction is the whole difference, not a
// unit vector.
Ray MeshRay(std::int64_t i) {
    const float t = static_cast<float>(i % 991);
    const Vector3 target(0.45f * std::sin(t * 1.7f), 0.45f * std::cos(t * 0.9f), 0.0f);
    const Vector3 origin(std::sin(t) * 3.0f, std::cos(t * 1.3f) * 3.0f, -3.0f);
    return Ray(origin, target - origin);
}

void BM_MeshCastTree(benchmark::State& state) {
    FrameLoop::ResetForTests();
    Physics::ResetForTests();
    auto mesh = BigMesh();
    auto collider = GameObject::Create("mesh")->AddComponent<MeshCollider>();
    // Set once before the loop, so the cost of this call stays out of the timing.
    collider->SetSharedMesh(mesh);
    std::int64_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) hits += Physics::Raycast(MeshRay(i++), hit, 999.0f) ? 1 : 0;
    state.counters["triangles"] = static_cast<double>(mesh->Triangles().size() / 3);
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    FrameLoop::ResetForTests();
    Physics::ResetForTests();
}
BENCHMARK(BM_MeshCastTree)->Unit(benchmark::kMicrosecond);

// Every triangle tested (front faces, nearest kept).
void BM_MeshCastBruteForce(benchmark::State& state) {
    const auto mesh = BigMesh();
    const auto& v = mesh->Vertices();
    const auto& tri = mesh->Triangles();
    std::int64_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray ray = MeshRay(i++);
        const Vector3 o = ray.Origin(), d = ray.Direction();
        float best = 999.0f;
        bool found = false;
        // Testing k + 2 avoids unsigned underflow on an empty list and ignores an incomplete last
        // triple.
        for (std::size_t k = 0; k + 2 < tri.size(); k += 3) {
            const Vector3 a = v[tri[k]], e1 = v[tri[k + 1]] - a, e2 = v[tri[k + 2]] - a;
            // Möller-Trumbore test: solves o + t * d = a + u * e1 + w * e2 for t, u and w, with p
            // and q shared between the terms.
            const Vector3 p = Math::Cross(d, e2);
            const float det = Math::Dot(e1, p);
            if (det >= 0.0f) continue; // a back face, or edge-on, for a ray along d
            // det cannot be zero here, so the division is defined.
            const float inv = 1.0f / det;
            const Vector3 s = o - a;
            const float u = Math::Dot(s, p) * inv;
            if (u < 0.0f || u > 1.0f) continue;
            const Vector3 q = Math::Cross(s, e1);
            const float w = Math::Dot(d, q) * inv;
            // u and w must not be negative and their sum must not pass 1: u = 0.7 with w = 0.5
            // lies beyond the edge opposite a. Points exactly on an edge count as inside.
            if (w < 0.0f || u + w > 1.0f) continue;
            const float t = Math::Dot(e2, q) * inv;
            // A negative t lies behind the origin. The strict comparison keeps the first of two
            // equal distances, as on an edge shared by two triangles.
            if (t >= 0.0f && t < best) {
                best = t;
                found = true;
            }
        }
        hits += found ? 1 : 0;
    }
    state.counters["triangles"] = static_cast<double>(tri.size() / 3);
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MeshCastBruteForce)->Unit(benchmark::kMicrosecond);

} // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
