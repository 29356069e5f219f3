#pragma once

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/WorldShape.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {
class Collider;
class Rigidbody;
} // namespace Engine

namespace Engine::Detail {

// The colliders and bodies of the running scenes. The library's dynamic bounding-volume tree finds the boxes a
// ray or a collider meets; the shapes are then tested exactly. Placements are read from the transforms only when
// some transform changed since the last query, so a still scene costs nothing to query.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Get();
    static void Reset();

    void Add(Collider& collider);
    // Ends the collider's contacts at once (OnTriggerExit on both sides).
    void Remove(Collider& collider);
    void MarkChanged(const Collider& collider);
    bool WorldShapeOf(const Collider& collider, WorldShape& shape);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    // After a fixed step's FixedUpdate: bodies move, then contacts are found and reported.
    void Step(float deltaTime);
    // Hits nearest first; only the nearest when `all` is false.
    void Raycast(const Ray& ray, float maxDistance, std::int32_t layerMask, bool all, std::vector<RaycastHit>& hits);

    Vector3 gravity{0.0f, -9.81f, 0.0f};

private:
    struct Entry;
    struct Contact {
        Ref<Collider> a;
        Ref<Collider> b;
        std::uint64_t step = 0;
    };
    struct Library;

    void Sync();
    void Place(Entry& entry, Collider& collider);
    void RemoveSlot(std::int32_t slot);
    void EndContactsOf(std::uint32_t id);

    std::unique_ptr<Library> library_;
    std::vector<Entry> entries_;
    std::vector<std::int32_t> freeSlots_;
    std::uint32_t nextId_ = 1;
    std::uint64_t syncedChanges_ = ~0ull;
    bool anyChanged_ = false;
    std::vector<Ref<Rigidbody>> bodies_;
    std::unordered_map<std::uint64_t, Contact> contacts_;
    std::uint64_t stepCount_ = 0;
};

} // namespace Engine::Detail
