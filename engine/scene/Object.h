#pragma once

#include "engine/scene/HideFlags.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Transform;

namespace Detail {
struct SceneAccess;
// Visits the game objects of the loaded scenes (the kept-across-loads scene last), depth first, roots in order;
// with includeInactive false, only those active in the hierarchy. Visiting stops when `visit` returns false.
void ForEachGameObject(bool includeInactive, const std::function<bool(Object&)>& visitObjectAndComponents);
Object* InstantiateObject(const Object* original, Transform* parent, bool worldPositionStays,
                          const Vector3* position, const Quaternion* rotation);
} // namespace Detail

// The base of every engine object: a name, an instance id, hide flags, and a life that Refs observe.
// Objects are owned by the engine (game objects by their scene, components by their game object); everyone else
// holds Ref<T>. Main-thread use.
class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    virtual const std::string& Name() const = 0;
    virtual void SetName(std::string name) = 0;
    // Unique for the run; a copy gets a new one.
    std::int32_t GetInstanceID() const { return instanceId_; }
    HideFlags GetHideFlags() const { return hideFlags_; }
    void SetHideFlags(HideFlags flags) { hideFlags_ = flags; }
    // The engine's text form of the object.
    virtual std::string ToString() const;
    // Whether the object has been destroyed (the moment its Refs turn null).
    bool IsDestroyed() const { return !life_->alive; }

    // Destroys a game object (with its children) or a component at the end of the current frame, or once
    // `delay` scaled seconds have passed. The object stays usable, and its Refs non-null, until then.
    // A transform cannot be destroyed on its own (logged).
    static void Destroy(const Ref<Object>& object, float delay = 0.0f);
    // Destroys at once (OnDisable, OnDestroy, Refs turn null before it returns).
    static void DestroyImmediate(const Ref<Object>& object);
    // Moves a root game object (or the game object of a component) into the kept-across-loads scene, so that
    // single scene loads do not destroy it. Only root objects can be kept (anything else is logged and ignored).
    static void DontDestroyOnLoad(const Ref<Object>& object);

    // A copy of a game object's tree, or of the tree of a component's game object (then the copy of that
    // component is returned). Components are copied (see Component::Clone), Refs inside the copy that point into
    // the original tree are pointed at the copies, the copy's root is named "<name>(Clone)" and joins the
    // active scene (or `parent`), and wakes at once when active.
    template <class T>
    static Ref<T> Instantiate(const Ref<T>& original) {
        return Cast<T>(Detail::InstantiateObject(original.Get(), nullptr, false, nullptr, nullptr));
    }
    template <class T>
    static Ref<T> Instantiate(T* original) {
        return Instantiate(Ref<T>(original));
    }
    // Under `parent`; the copy keeps the original's local position unless instantiateInWorldSpace.
    template <class T>
    static Ref<T> Instantiate(const Ref<T>& original, Transform* parent, bool instantiateInWorldSpace = false) {
        return Cast<T>(Detail::InstantiateObject(original.Get(), parent, instantiateInWorldSpace, nullptr, nullptr));
    }
    // At a world position and rotation, optionally under `parent`.
    template <class T>
    static Ref<T> Instantiate(const Ref<T>& original, const Vector3& position, const Quaternion& rotation,
                              Transform* parent = nullptr) {
        return Cast<T>(Detail::InstantiateObject(original.Get(), parent, true, &position, &rotation));
    }

    // The first object of type T (a game object or a component type; derived types count) in the loaded scenes;
    // only objects active in the hierarchy unless includeInactive. Null when there is none.
    template <class T>
    static Ref<T> FindObjectOfType(bool includeInactive = false) {
        Ref<T> found;
        Detail::ForEachGameObject(includeInactive, [&found](Object& object) {
            if (auto* typed = dynamic_cast<T*>(&object)) {
                found = Ref<T>(typed);
                return false;
            }
            return true;
        });
        return found;
    }
    template <class T>
    static std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) {
        std::vector<Ref<T>> found;
        Detail::ForEachGameObject(includeInactive, [&found](Object& object) {
            if (auto* typed = dynamic_cast<T*>(&object)) found.emplace_back(typed);
            return true;
        });
        return found;
    }

protected:
    Object();
    // A copy is a new object: same hide flags, its own id and life.
    Object(const Object& other);

private:
    friend struct Detail::SceneAccess;
    friend const std::shared_ptr<Detail::ObjectLife>& Detail::LifeOf(const Object* object);

    template <class T>
    static Ref<T> Cast(Object* object) {
        return Ref<T>(dynamic_cast<T*>(object));
    }

    std::int32_t instanceId_;
    HideFlags hideFlags_ = HideFlags::None;
    std::shared_ptr<Detail::ObjectLife> life_;
};

} // namespace Engine
