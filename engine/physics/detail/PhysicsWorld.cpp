/*
 * Keeps colliders in numbered slots, each mirrored by a proxy in Bullet's broad phase, and uses
 * them to step bodies, report trigger contacts and cast rays. Sync brings the stored shapes and
 * proxies up to date with the transforms, and has to run before a query reads them. Step moves the
 * bodies, syncs, collects the overlapping pairs, compares them with the remembered contacts and
 * then sends the events. The broad phase narrows candidates by bounding box; the tests in Geometry
 * and MeshShape decide.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include "engine/log/Log.h"
#include "engine/math/MathFunctions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Geometry.h"
#include "engine/physics/detail/MeshShape.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/detail/CallbackMask.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include <algorithm>
#include <cmath>

namespace Engine::Detail {
namespace {

// The library works in single precision: a ray of unlimited reach is cut to this length.
constexpr float kLongestRay = 1e6f;

btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    // Ordering the ids gives a pair one key whichever side comes first: 7 and 3, or 3 and 7, put 3
    // in the high half and 7 in the low half.
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

// Holds the world, and is null before the first Get and after Reset.
std::unique_ptr<PhysicsWorld>& Slot() {
    static std::unique_ptr<PhysicsWorld> world;
    return world;
}

void StepHook() {
    // Looks at the slot instead of calling Get, so a fixed step after Reset does not create a new
    // world.
    if (auto& world = Slot()) world->Step(Time::DeltaTime());
}

enum class ContactEvent { Enter, Stay, Exit };

// Calls the trigger callback on the behaviours of `self`'s object that override it and are not being destroyed.
void Send(Collider& self, Collider& other, ContactEvent event) {
    GameObject* object = self.GetGameObject();
    if (!object || object->IsDestroyed()) return;
    const std::uint32_t bit = event == ContactEvent::Enter ? kTriggerEnter
                              : event == ContactEvent::Stay ? kTriggerStay
                                                            : kTriggerExit;
    const Ref<Collider> otherRef(&other);
    for (const Ref<Behaviour>& behaviour : object->GetComponents<Behaviour>()) {
        // Checked again before each call, because an earlier callback in this loop may have
        // destroyed this behaviour or the other collider.
        if (!behaviour || !otherRef || (CallbacksOf(*behaviour) & bit) == 0 || IsDestroying(*behaviour)) continue;
        try {
            switch (event) {
            case ContactEvent::Enter: behaviour->OnTriggerEnter(other); break;
            case ContactEvent::Stay: behaviour->OnTriggerStay(other); break;
            case ContactEvent::Exit: behaviour->OnTriggerExit(other); break;
            }
        } catch (...) {
            // An exception from one callback is logged and does not keep the remaining behaviours
            // from theirs.
            Log::Exception(std::current_exception());
        }
    }
}

// The first side's callbacks may destroy the second: each side is asked only while both are there.
void SendBoth(const Ref<Collider>& a, const Ref<Collider>& b, ContactEvent event) {
    if (a && b) Send(*a, *b, event);
    if (a && b) Send(*b, *a, event);
}

// The enabled rigid body of the collider, or null.
Rigidbody* BodyOf(const Collider& collider) { return collider.AttachedRigidbody(); }

} // namespace

// The dispatcher takes the configuration's address, so the configuration is declared first and
// outlives it.
struct PhysicsWorld::Library {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
};

// What the world knows of one slot. `collider` tells whether the object still exists, while `raw`
// is compared as an address to tell whose slot it is. Position, rotation and scale are those of
// the last placement, kept for Sync to compare with.
struct PhysicsWorld::Entry {
    Ref<Collider> collider;
    Collider* raw = nullptr;
    std::uint32_t id = 0; // 0: a free slot
    btBroadphaseProxy* proxy = nullptr;
    WorldShape shape;
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
    // Forces a new placement even if the transform stayed put, as after a change of radius or
    // mesh.
    bool changed = true;
};

PhysicsWorld::PhysicsWorld() : library_(std::make_unique<Library>()) {}

// Proxies are returned while the broad phase still exists, and surviving colliders lose their slot
// numbers, which would otherwise refer to a world that is gone.
PhysicsWorld::~PhysicsWorld() {
    for (Entry& entry : entries_) {
        if (entry.proxy) library_->broadphase.destroyProxy(entry.proxy, &library_->dispatcher);
        if (Collider* collider = entry.collider.Get()) collider->slot_ = -1;
    }
}

PhysicsWorld& PhysicsWorld::Get() {
    auto& world = Slot();
    if (!world) {
        world = std::make_unique<PhysicsWorld>();
        // Installed along with the world, so fixed steps reach it from its first use on.
        FrameLoop::SetFixedStepHook(&StepHook);
    }
    return *world;
}

void PhysicsWorld::Reset() { Slot().reset(); }

void PhysicsWorld::Add(Collider& collider) {
    // A slot number counts only if the entry there names this very object, so adding a collider
    // twice does nothing the second time.
    if (collider.slot_ >= 0 && static_cast<std::size_t>(collider.slot_) < entries_.size() &&
        entries_[static_cast<std::size_t>(collider.slot_)].raw == &collider)
        return;
    std::int32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::int32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& entry = entries_[static_cast<std::size_t>(slot)];
    // A reused slot must not inherit its former owner's state.
    entry = Entry();
    entry.collider = Ref<Collider>(&collider);
    entry.raw = &collider;
    // Ids follow the order of arrival and do not come back with a reused slot, so contacts keyed
    // by id aren't confused with those of the slot's former owner.
    entry.id = nextId_++;
    collider.slot_ = slot;
    // Placed before the proxy is made, because the proxy needs the bounding box.
    Place(entry, collider);
    // The proxy carries the slot number in its client pointer, which is how Step and Raycast find
    // the entry. The two -1 arguments set every group and mask bit, so the broad phase filters out
    // no pair; triggers and layers are checked later.
    entry.proxy = library_->broadphase.createProxy(ToBullet(entry.shape.aabbMin), ToBullet(entry.shape.aabbMax), 0,
                                                   reinterpret_cast<void*>(static_cast<std::intptr_t>(slot)), -1, -1,
                                                   &library_->dispatcher);
}

void PhysicsWorld::Remove(Collider& collider) {
    const std::int32_t slot = collider.slot_;
    if (slot < 0 || static_cast<std::size_t>(slot) >= entries_.size() ||
        entries_[static_cast<std::size_t>(slot)].raw != &collider)
        return;
    // Read first, since RemoveSlot resets the entry and the contacts are found by id.
    const std::uint32_t id = entries_[static_cast<std::size_t>(slot)].id;
    RemoveSlot(slot);
    EndContactsOf(id);
}

void PhysicsWorld::RemoveSlot(std::int32_t slot) {
    Entry& entry = entries_[static_cast<std::size_t>(slot)];
    // Destroying the proxy also drops its cached pairs, so Step does not meet the freed slot
    // through them.
    if (entry.proxy) library_->broadphase.destroyProxy(entry.proxy, &library_->dispatcher);
    if (Collider* collider = entry.collider.Get(); collider && collider->slot_ == slot) collider->slot_ = -1;
    entry = Entry();
    freeSlots_.push_back(slot);
}

// Takes the contacts out of the map before sending any exit, because a callback may come back into
// the world and change the map during the walk.
void PhysicsWorld::EndContactsOf(std::uint32_t id) {
    std::vector<std::pair<std::uint64_t, Contact>> ended;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        // The id may be in either half of the key, depending on which collider came first.
        if ((it->first >> 32) == id || (it->first & 0xffffffffu) == id) {
            ended.emplace_back(*it);
            it = contacts_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(ended.begin(), ended.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // A collider leaving with its object is disabled before it is marked destroyed, so both sides still answer.
    for (auto& [key, contact] : ended) SendBoth(contact.a, contact.b, ContactEvent::Exit);
}

// Just notes the change. Placement waits for the next Sync, so several setters in a row cost one
// placement.
void PhysicsWorld::MarkChanged(const Collider& collider) {
    const std::int32_t slot = collider.slot_;
    if (slot < 0 || static_cast<std::size_t>(slot) >= entries_.size() ||
        entries_[static_cast<std::size_t>(slot)].raw != &collider)
        return;
    entries_[static_cast<std::size_t>(slot)].changed = true;
    anyChanged_ = true;
}

bool PhysicsWorld::WorldShapeOf(const Collider& collider, WorldShape& shape) {
    const std::int32_t slot = collider.slot_;
    if (slot < 0 || static_cast<std::size_t>(slot) >= entries_.size() ||
        entries_[static_cast<std::size_t>(slot)].raw != &collider)
        return false;
    // Brings the shape in line with the transforms as they are now, not as they were at the last
    // step.
    Sync();
    shape = entries_[static_cast<std::size_t>(slot)].shape;
    return true;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    const Ref<Rigidbody> ref(&body);
    // A body listed twice would be integrated twice per step.
    if (std::find(bodies_.begin(), bodies_.end(), ref) == bodies_.end()) bodies_.push_back(ref);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    const Ref<Rigidbody> ref(&body);
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), ref), bodies_.end());
}

// Computes the world shape and remembers the transform values it came from. The proxy's box is
// left to the caller: Add creates the proxy afterwards and Sync updates it.
void PhysicsWorld::Place(Entry& entry, Collider& collider) {
    const Transform* transform = collider.GetTransform();
    entry.position = transform->Position();
    entry.rotation = transform->Rotation();
    entry.scale = transform->LossyScale();
    collider.Place(entry.position, entry.rotation, entry.scale, entry.shape);
    entry.changed = false;
}

void PhysicsWorld::Sync() {
    // Comparing one counter and one flag spares a query the walk over the entries when nothing has
    // changed.
    if (Transform::ChangeCount() == syncedChanges_ && !anyChanged_) return;
    for (std::size_t slot = 0; slot < entries_.size(); ++slot) {
        Entry& entry = entries_[slot];
        if (entry.id == 0) continue;
        Collider* collider = entry.collider.Get();
        if (!collider) {
            // Gone without being disabled (a scene dropped wholesale): nothing is left to tell.
            const std::uint32_t id = entry.id;
            RemoveSlot(static_cast<std::int32_t>(slot));
            EndContactsOf(id);
            continue;
        }
        const Transform* transform = collider->GetTransform();
        // The counter says that some transform changed, not which one, so each entry is compared
        // with its own last placement. Exact comparison lets even the smallest move through.
        if (!entry.changed && transform->Position() == entry.position && transform->Rotation() == entry.rotation &&
            transform->LossyScale() == entry.scale)
            continue;
        Place(entry, *collider);
        library_->broadphase.setAabb(entry.proxy, ToBullet(entry.shape.aabbMin), ToBullet(entry.shape.aabbMax),
                                     &library_->dispatcher);
    }
    syncedChanges_ = Transform::ChangeCount();
    anyChanged_ = false;
}

void PhysicsWorld::Step(float deltaTime) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
    // Walks a copy, so the loop stays valid if the list changes meanwhile.
    const std::vector<Ref<Rigidbody>> bodies = bodies_;
    for (const Ref<Rigidbody>& body : bodies) {
        if (body) body->Integrate(gravity, deltaTime);
    }
    // Comes after the bodies have moved, so that contacts are found at their new places.
    Sync();
    library_->broadphase.calculateOverlappingPairs(&library_->dispatcher);
    ++stepCount_;

    // Pairs whose boxes meet, kept when one is a trigger, one has a body (not the same one for both), and the
    // shapes really overlap; in the order the colliders came into the world.
    struct Found {
        std::uint32_t first, second;
        std::int32_t slotA, slotB;
    };
    std::vector<Found> found;
    btBroadphasePairArray& pairs = library_->broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const auto slotA = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(pairs[i].m_pProxy0->m_clientObject));
        const auto slotB = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(pairs[i].m_pProxy1->m_clientObject));
        const Entry& a = entries_[static_cast<std::size_t>(slotA)];
        const Entry& b = entries_[static_cast<std::size_t>(slotB)];
        Collider* ca = a.collider.Get();
        Collider* cb = b.collider.Get();
        if (!ca || !cb || (!ca->IsTrigger() && !cb->IsTrigger())) continue;
        if (!Overlap(a.shape, b.shape)) continue;
        Rigidbody* ra = BodyOf(*ca);
        Rigidbody* rb = BodyOf(*cb);
        if ((!ra && !rb) || ra == rb) continue;
        // The smaller id goes first and takes its slot along: ids 9 and 4 give first = 4, second =
        // 9, and slotA is the slot of id 4.
        found.push_back({std::min(a.id, b.id), std::max(a.id, b.id), a.id < b.id ? slotA : slotB,
                         a.id < b.id ? slotB : slotA});
    }
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    });

    // Events are gathered before any callback runs, so callbacks can't disturb the entries and
    // contacts while they are being walked.
    struct Pending {
        ContactEvent event;
        Ref<Collider> a, b;
    };
    std::vector<Pending> events;
    events.reserve(found.size());
    for (const Found& pair : found) {
        const std::uint64_t key = PairKey(pair.first, pair.second);
        // A key that is new to the map is an Enter; one remembered from an earlier step is a Stay.
        auto [it, inserted] = contacts_.try_emplace(key);
        if (inserted) {
            it->second.a = entries_[static_cast<std::size_t>(pair.slotA)].collider;
            it->second.b = entries_[static_cast<std::size_t>(pair.slotB)].collider;
        }
        // Stamps the contact as seen in this step, which the walk below relies on.
        it->second.step = stepCount_;
        events.push_back({inserted ? ContactEvent::Enter : ContactEvent::Stay, it->second.a, it->second.b});
    }
    std::vector<std::pair<std::uint64_t, Contact>> separated;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        // A contact found in step 7 but not in step 8 still carries 7, so it leaves the map and
        // becomes an Exit.
        if (it->second.step != stepCount_) {
            separated.emplace_back(*it);
            it = contacts_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(separated.begin(), separated.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [key, contact] : separated) events.push_back({ContactEvent::Exit, contact.a, contact.b});

    // Callbacks may destroy, disable or move anything: each event checks that both sides are still there, and a
    // collider leaving the world meanwhile has had its exits already.
    for (const Pending& pending : events) {
        // Exits skip this check: their contacts are already out of the map, so removing a collider
        // can't send them again, and they are delivered even if a side has just left the world.
        // SendBoth still makes sure both sides exist.
        if (pending.event != ContactEvent::Exit && (!pending.a || !pending.b || pending.a->slot_ < 0 || pending.b->slot_ < 0))
            continue;
        SendBoth(pending.a, pending.b, pending.event);
    }
}

namespace {

// Tests each collider whose box the ray meets; keeps the nearest, or every one.
struct RayQuery : btBroadphaseRayCallback {
    using Test = bool (*)(void* context, std::int32_t slot, RaycastHit& hit);
    // Fills the fields Bullet's tree walk reads: the inverse direction, with a very large value
    // where a component is 0, its signs, and the greatest distance along the ray.
    RayQuery(const Vector3& direction, float length, void* context, Test test) : context_(context), test_(test) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        RaycastHit hit;
        const auto slot = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(proxy->m_clientObject));
        // Hits arrive in the tree's order, not by distance, so Raycast sorts them after the walk.
        if (test_(context_, slot, hit)) hits.push_back(hit);
        return true;
    }
    std::vector<RaycastHit> hits;

private:
    void* context_;
    Test test_;
};

} // namespace

void PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::int32_t layerMask, bool all,
                           std::vector<RaycastHit>& hits) {
    hits.clear();
    // Written as a negation so that NaN ends here too, along with zero and negative distances.
    if (!(maxDistance > 0.0f)) return;
    Sync();
    const float length = std::min(maxDistance, kLongestRay);
    const Vector3 origin = ray.Origin();
    const Vector3 direction = ray.Direction();
    if (direction == Vector3(0.0f)) return;
    struct Context {
        PhysicsWorld* world;
        Vector3 origin, direction;
        float length;
        // Unsigned, so that layer 31 can be tested like the others; a mask of -1 has all 32 bits
        // set.
        std::uint32_t mask;
    } context{this, origin, direction, length, static_cast<std::uint32_t>(layerMask)};
    // Tests one candidate: that it still exists, its layer, then its shape. It captures nothing,
    // so it converts to the plain function pointer RayQuery takes, and its state comes through the
    // context.
    const auto test = [](void* raw, std::int32_t slot, RaycastHit& hit) -> bool {
        auto& c = *static_cast<Context*>(raw);
        const Entry& entry = c.world->entries_[static_cast<std::size_t>(slot)];
        Collider* collider = entry.collider.Get();
        if (!collider) return false;
        const std::int32_t layer = collider->GetGameObject()->Layer();
        // The range check keeps the shift defined. With the default mask, bit 2 is clear and an
        // object on layer 2 is passed over.
        if (layer < 0 || layer > 31 || (c.mask & (1u << layer)) == 0) return false;
        const WorldShape& shape = entry.shape;
        float distance = 0.0f;
        Vector3 normal(0.0f);
        switch (shape.kind) {
        case WorldShape::Kind::Box:
            if (!RayBox(c.origin, c.direction, c.length, shape, distance, normal)) return false;
            break;
        case WorldShape::Kind::Sphere:
            if (!RaySphere(c.origin, c.direction, c.length, shape, distance, normal)) return false;
            break;
        case WorldShape::Kind::Mesh: {
            // The cast rests on the kind, which MeshCollider::Place sets to Mesh.
            const MeshShape* mesh = static_cast<const MeshCollider*>(collider)->Shape();
            // Scale is divided out below, so a mesh flattened to zero on an axis is not hit.
            if (!mesh || shape.scale.x == 0.0f || shape.scale.y == 0.0f || shape.scale.z == 0.0f) return false;
            const Quaternion inverse = glm::inverse(shape.rotation);
            const auto toLocal = [&](const Vector3& p) { return (inverse * (p - shape.position)) / shape.scale; };
            float fraction = 0.0f;
            Vector3 localNormal(0.0f);
            // Both ends of the ray go into the mesh's space, where the fraction along the segment
            // is the same as in the world, whatever the scale. A fraction of 0.25 on a ray of
            // length 40 is a distance of 10.
            if (!mesh->Raycast(toLocal(c.origin), toLocal(c.origin + c.direction * c.length), fraction, localNormal,
                               hit.triangleIndex, hit.textureCoord))
                return false;
            distance = fraction * c.length;
            // Normals take the inverse of the scale to stay square to the surface: under scale (2,
            // 1, 1) the direction (1, 1, 0) becomes (0.5, 1, 0) before it is normalized.
            normal = Math::Normalize(shape.rotation * (localNormal / shape.scale));
            break;
        }
        }
        hit.distance = distance;
        hit.point = c.origin + c.direction * distance;
        hit.normal = normal;
        hit.collider = entry.collider;
        return true;
    };
    RayQuery query(direction, length, &context, test);
    library_->broadphase.rayTest(ToBullet(origin), ToBullet(origin + direction * length), query);
    hits = std::move(query.hits);
    // Stable, so colliders at equal distance keep the order in which the tree gave them.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    if (!all && hits.size() > 1) hits.resize(1);
}

} // namespace Engine::Detail
