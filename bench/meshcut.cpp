// Mesh cutting: MeshCutter::SliceMesh alone and the whole MouseSlice::SliceObject (the split, the piece, both
// meshes replaced, the volume) on icospheres of subdivision 2 to 6 cut near the middle, and on ridged plates
// that stress the chaining of the cut edges (a cut at mid-height crosses nearly every top triangle). Each row
// gives ns per input triangle, its ratio to a plain copy of the mesh's four arrays measured in the same run,
// and the allocations per cut after the first.

#include "bench/AllocationCount.h"
#include "engine/math/Plane.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/cutting/MouseSlice.h"
#include "game/cutting/meshcutting/MeshCutter.h"
#include "tests/support/CutMeshes.h"
#include "tests/support/SlicingRig.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Engine::Mesh;
using Engine::Plane;
using Engine::Vector3;
using Tirvane::Cutting::MouseSlice;
using Tirvane::Cutting::MeshCutting::MeshCutter;

enum class Family { Icosphere, Plate };

struct Subject {
    std::shared_ptr<Mesh> mesh;
    Plane plane;
};

// Icosphere subdivision or plate size from the benchmark's argument.
Subject MakeSubject(Family family, int size) {
    if (family == Family::Icosphere) {
        return {TestSupport::Icosphere(size), Plane(Vector3(0.3f, 1.0f, 0.2f), -0.013f)};
    }
    return {TestSupport::RidgedPlate(size), Plane(Vector3(0, 1, 0), -0.5f)};
}

double Triangles(const Mesh& mesh) { return static_cast<double>(mesh.Triangles().size() / 3); }

// The four arrays copied into kept lists (no allocation): the floor for any pass over the mesh.
struct ArrayCopy {
    std::vector<Vector3> vertices, normals;
    std::vector<Engine::Vector2> uvs;
    std::vector<std::int32_t> triangles;
    void From(const Mesh& mesh) {
        vertices.assign(mesh.Vertices().begin(), mesh.Vertices().end());
        normals.assign(mesh.Normals().begin(), mesh.Normals().end());
        uvs.assign(mesh.Uv().begin(), mesh.Uv().end());
        triangles.assign(mesh.Triangles().begin(), mesh.Triangles().end());
        benchmark::DoNotOptimize(triangles.data());
        benchmark::ClobberMemory();
    }
};

// ns per triangle of the copy: the best of several timed batches.
double CopyNsPerTriangle(const Mesh& mesh) {
    ArrayCopy copy;
    copy.From(mesh);
    const int batch = std::max(1, static_cast<int>(200000.0 / Triangles(mesh)));
    double best = 1e30;
    for (int round = 0; round < 15; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < batch; ++i) copy.From(mesh);
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count() / batch / Triangles(mesh));
    }
    return best;
}

void Report(benchmark::State& state, const Mesh& mesh, double timedNs, long timedAllocations) {
    const double perCut = timedNs / static_cast<double>(state.iterations());
    const double nsPerTriangle = perCut / Triangles(mesh);
    state.counters["triangles"] = Triangles(mesh);
    state.counters["ns/tri"] = nsPerTriangle;
    state.counters["copy ns/tri"] = CopyNsPerTriangle(mesh);
    state.counters["x copy"] = nsPerTriangle / state.counters["copy ns/tri"];
    state.counters["allocs/cut"] = static_cast<double>(timedAllocations) / static_cast<double>(state.iterations());
}

void BM_SliceMesh(benchmark::State& state, Family family) {
    const Subject subject = MakeSubject(family, static_cast<int>(state.range(0)));
    MeshCutter cutter(256);
    if (!cutter.SliceMesh(*subject.mesh, subject.plane)) state.SkipWithError("the plane misses");
    const long before = Bench::allocations.load();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(cutter.SliceMesh(*subject.mesh, subject.plane));
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    Report(state, *subject.mesh, elapsed.count(), Bench::allocations.load() - before);
}

void BM_SliceObject(benchmark::State& state, Family family) {
    Engine::FrameLoop::ResetForTests();
    Engine::Physics::ResetForTests();
    const Subject subject = MakeSubject(family, static_cast<int>(state.range(0)));
    const TestSupport::SlicingRig rig(subject.mesh);
    const auto& [body, container, slicer] = rig;
    const std::shared_ptr<Mesh> own = body->GetComponent<Engine::MeshFilter>()->Mesh();
    std::vector<Engine::Ref<Engine::GameObject>> positives, negatives;

    // The cut changes the body: each one starts again from the whole mesh, outside the timing.
    const auto reset = [&] {
        *own = *subject.mesh;
        while (container->GetTransform()->ChildCount() > 0) {
            Engine::Object::DestroyImmediate(Engine::Ref<Engine::GameObject>(container->GetTransform()->GetChild(0)->GetGameObject()));
        }
        positives.clear();
        negatives.clear();
        slicer->Init();
    };
    slicer->SliceObject(subject.plane, body, positives, negatives);
    reset();
    double timedNs = 0.0;
    long timedAllocations = 0;
    for (auto _ : state) {
        const long before = Bench::allocations.load();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(slicer->SliceObject(subject.plane, body, positives, negatives));
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        timedNs += elapsed.count();
        timedAllocations += Bench::allocations.load() - before;
        state.PauseTiming();
        reset();
        state.ResumeTiming();
    }
    Report(state, *subject.mesh, timedNs, timedAllocations);
    Engine::FrameLoop::ResetForTests();
    Engine::Physics::ResetForTests();
}

// The halves' area formula alone, once per triangle of the mesh, as SliceMesh adds up a half's areas: the part of
// its cost that no data structure can remove.
void BM_TriangleArea(benchmark::State& state) {
    const auto mesh = TestSupport::Icosphere(static_cast<int>(state.range(0)));
    Tirvane::Cutting::MeshCutting::TempMesh half(8);
    half.vertices = mesh->Vertices();
    std::vector<std::int32_t> triangles = mesh->Triangles();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        half.triangles.clear();
        half.surfacearea = 0.0f;
        half.DeferAreas();
        half.triangles.swap(triangles);
        half.AddDeferredAreas();
        half.triangles.swap(triangles);
        benchmark::DoNotOptimize(half.surfacearea);
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    Report(state, *mesh, elapsed.count(), 0);
}

BENCHMARK(BM_TriangleArea)->DenseRange(4, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SliceMesh, Icosphere, Family::Icosphere)->DenseRange(2, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SliceObject, Icosphere, Family::Icosphere)->DenseRange(2, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SliceMesh, Plate, Family::Plate)->RangeMultiplier(2)->Range(16, 128)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SliceObject, Plate, Family::Plate)->RangeMultiplier(2)->Range(16, 128)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
