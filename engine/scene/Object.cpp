/*
 * Creates, copies, walks and destroys engine objects held in the world's scenes. Instantiation has
 * a fixed order: CloneTree builds a detached copy while a RefMap and a CloneTracker fill up, the
 * tracker repoints the noted Refs, PlaceClone links the copy to a parent or scene, and RefreshTree
 * comes last. Destroy only queues its object, while DestroyImmediate acts at once. Refs follow an
 * object's end through the life record they share with it.
 */
#include "engine/scene/Object.h"

#include "engine/log/Log.h"
#include "engine/scene/RefMap.h"
#include "engine/scene/detail/World.h"

#include <atomic>

namespace Engine {
namespace {

// fetch_add returns the value before the addition, so the first ids are 1, 2 and 3. The atomic
// keeps objects built on different threads from drawing the same number.
std::int32_t NextInstanceId() {
    static std::atomic<std::int32_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

GameObject* GameObjectOf(Object* object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) return gameObject;
    if (auto* component = dynamic_cast<Component*>(object)) return component->GetGameObject();
    return nullptr;
}

bool VisitTree(GameObject& object, bool includeInactive, const std::function<bool(Object&)>& visit) {
    // An inactive object hides its whole subtree, but the result is still true so that its
    // siblings get visited. False means the visitor asked to stop, and each level passes it up.
    if (!includeInactive && !object.ActiveInHierarchy()) return true;
    if (!visit(object)) return false;
    // Copies: a visitor may change the tree.
    std::vector<Component*> components;
    for (const auto& component : Detail::SceneAccess::Components(object)) components.push_back(component.get());
    for (Component* component : components) {
        if (!component->IsDestroyed() && !visit(*component)) return false;
    }
    std::vector<GameObject*> children;
    for (const auto& child : Detail::SceneAccess::Children(object)) children.push_back(child.get());
    for (GameObject* child : children) {
        if (!child->IsDestroyed() && !VisitTree(*child, includeInactive, visit)) return false;
    }
    return true;
}

} // namespace

namespace Detail {

const std::shared_ptr<ObjectLife>& LifeOf(const Object* object) { return object->life_; }

Object* CloneOf(const RefMap& map, const Object* source) { return map.Find(source); }

void ThrowMissingReference() {
    throw MissingReferenceError("The object has been destroyed but it is still being accessed.");
}

void ForEachGameObject(bool includeInactive, const std::function<bool(Object&)>& visit) {
    World& world = TheWorld();
    std::vector<SceneData*> scenes;
    for (auto& scene : world.scenes) scenes.push_back(scene.get());
    if (world.keptScene) scenes.push_back(world.keptScene.get());
    for (SceneData* scene : scenes) {
        std::vector<GameObject*> roots;
        for (auto& root : scene->roots) roots.push_back(root.get());
        for (GameObject* root : roots) {
            if (!root->IsDestroyed() && !VisitTree(*root, includeInactive, visit)) return;
        }
    }
}

Object* InstantiateObject(const Object* original, Transform* parent, bool worldPositionStays,
                          const Vector3* position, const Quaternion* rotation) {
    if (!original || original->IsDestroyed()) {
        Log::Error("The object to instantiate is null or destroyed.");
        return nullptr;
    }
    const GameObject* source = GameObjectOf(const_cast<Object*>(original));
    if (!source) {
        Log::Error("Only game objects and components can be instantiated.");
        return nullptr;
    }
    RefMap map;
    CloneTracker tracker;
    std::vector<Component*> copies;
    std::shared_ptr<GameObject> clone = SceneAccess::CloneTree(*source, map, tracker, copies);
    // This must wait for the whole tree: a Ref in the root's component may name a grandchild that
    // enters the map last.
    tracker.RemapAll(map);
    for (Component* copy : copies) Guarded([&] { copy->RemapReferences(map); });
    clone->SetName(source->Name() + "(Clone)");
    GameObject* placed = clone.get();
    SceneAccess::PlaceClone(std::move(clone), *source, parent, worldPositionStays);
    // World placement comes after parenting, since the parent decides which local values give the
    // wanted world position.
    if (position) placed->GetTransform()->SetPosition(*position);
    if (rotation) placed->GetTransform()->SetRotation(*rotation);
    SceneAccess::RefreshTree(*placed);
    // Given a component, the caller gets that component's copy, not the root's; null if it could
    // not be copied.
    return map.Find(original);
}

// Copies parents before children and hands ownership to the caller; the returned root has no
// parent or scene yet. `copies` collects the new components, without transforms, for the
// RemapReferences pass.
std::shared_ptr<GameObject> SceneAccess::CloneTree(const GameObject& source, RefMap& map, CloneTracker& tracker,
                                                   std::vector<Component*>& copies) {
    auto clone = std::make_shared<GameObject>(GameObject::Key{}, source.Name());
    clone->activeSelf_ = source.activeSelf_;
    clone->tag_ = source.tag_;
    clone->layer_ = source.layer_;
    clone->SetHideFlags(source.GetHideFlags());
    SetLocalFrom(*clone->transform_, *source.transform_);
    clone->transform_->SetHideFlags(source.transform_->GetHideFlags());
    map.Add(&source, clone.get());
    map.Add(source.transform_, clone->transform_);
    for (const auto& component : source.components_) {
        // The new game object already has its own transform, filled above, so copying this one
        // would add a second.
        if (component.get() == source.transform_ || component->IsDestroyed()) continue;
        std::shared_ptr<Component> copy;
        // Refs built during Clone register with this tracker. It must be reset on both paths,
        // because the tracker lives on InstantiateObject's stack and later Refs on this thread
        // would go on writing to it.
        activeCloneTracker = &tracker;
        try {
            copy = component->Clone();
        } catch (...) {
            activeCloneTracker = nullptr;
            Log::Exception(std::current_exception());
        }
        activeCloneTracker = nullptr;
        if (!copy) {
            Log::Error("A component of '" + source.Name() + "' cannot be copied; the copy goes without it.");
            continue;
        }
        copy->gameObject_ = clone.get();
        clone->components_.push_back(copy);
        map.Add(component.get(), copy.get());
        copies.push_back(copy.get());
    }
    for (const auto& child : source.transform_->children_) {
        if (child->IsDestroyed()) continue;
        std::shared_ptr<GameObject> childClone = CloneTree(*child, map, tracker, copies);
        childClone->transform_->parent_ = clone->transform_;
        clone->transform_->children_.push_back(std::move(childClone));
    }
    return clone;
}

void SceneAccess::SetLocalFrom(Transform& target, const Transform& source) {
    target.localPosition_ = source.localPosition_;
    target.localRotation_ = source.localRotation_;
    target.localScale_ = source.localScale_;
    Transform::Touch();
}

// An absent or destroyed parent makes the copy a root in the target scene. The transform reference
// is taken before the move and stays valid, because the new owner holds the same heap object.
void SceneAccess::PlaceClone(std::shared_ptr<GameObject> clone, const GameObject& source, Transform* parent,
                             bool worldPositionStays) {
    Transform& transform = *clone->transform_;
    const Transform& original = *source.transform_;
    if (parent && !parent->IsDestroyed()) {
        transform.parent_ = parent;
        parent->children_.push_back(std::move(clone));
        // Otherwise the copied local values stand: local x 1 under an unrotated, unscaled parent
        // at x 5 gives world x 6.
        if (worldPositionStays) {
            transform.SetPosition(original.Position());
            transform.SetRotation(original.Rotation());
        }
    } else {
        AddRoot(TargetScene(), std::move(clone));
        // A root copy stands where the original stands in the world.
        transform.SetPosition(original.Position());
        transform.SetRotation(original.Rotation());
    }
}

} // namespace Detail

Object::Object() : instanceId_(NextInstanceId()), life_(std::make_shared<Detail::ObjectLife>()) {
    life_->object = this;
}

// A shared life would turn the Refs to both objects null as soon as one was destroyed.
Object::Object(const Object& other)
    : instanceId_(NextInstanceId()), hideFlags_(other.hideFlags_), life_(std::make_shared<Detail::ObjectLife>()) {
    life_->object = this;
}

// Refs may outlive the object and keep reading the record, so it must say dead before the memory
// goes.
Object::~Object() {
    life_->alive = false;
    life_->object = nullptr;
}

std::string Object::ToString() const { return Name(); }

// A null or already destroyed object is ignored. The deadline is in scaled time: delay 2.5 at time
// 10 is due at 12.5, while a delay of zero or less goes straight to the queue.
void Object::Destroy(const Ref<Object>& object, float delay) {
    if (!object) return;
    Detail::World& world = Detail::TheWorld();
    if (delay > 0.0f) {
        world.delayedDestroys.push_back({world.clock.time + delay, object});
    } else {
        world.destroyQueue.push_back(object);
    }
}

void Object::DestroyImmediate(const Ref<Object>& object) {
    if (Object* target = object.Get()) Detail::SceneAccess::DestroyNow(*target);
}

void Object::DontDestroyOnLoad(const Ref<Object>& object) {
    GameObject* gameObject = GameObjectOf(object.Get());
    if (!gameObject) return;
    if (Detail::SceneAccess::ParentObject(*gameObject)) {
        Log::Warning("DontDestroyOnLoad only works for root game objects or components on root game objects.");
        return;
    }
    Detail::World& world = Detail::TheWorld();
    if (!world.keptScene) {
        auto kept = std::make_unique<Detail::SceneData>();
        kept->handle = world.nextSceneHandle++;
        kept->name = "DontDestroyOnLoad";
        kept->buildIndex = -1;
        kept->awake = true;
        kept->loaded = true;
        kept->kept = true;
        world.keptScene = std::move(kept);
    }
    Detail::SceneData* current = Detail::SceneAccess::SceneOf(*gameObject);
    if (current == world.keptScene.get()) return;
    // Holds the object between the two scenes, so that it does not die on leaving its old owner.
    std::shared_ptr<GameObject> owner = Detail::SceneAccess::Detach(*gameObject);
    if (!owner) return;
    Detail::SceneAccess::AddRoot(*world.keptScene, std::move(owner));
    Detail::SceneAccess::RefreshTree(*gameObject);
}

} // namespace Engine
