#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/detail/CallbackMask.h"
#include "engine/scene/detail/ComponentPool.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Behaviour;

// An object in a scene: a name, an active flag, a tag, a layer, a transform (always its first component) and
// further components. Created with GameObject::Create (or Instantiate); owned by its scene.
class GameObject final : public Object {
    struct Key {};

public:
    // A new active root object in the active scene (or in the scene being built, inside a scene builder).
    static Ref<GameObject> Create(std::string name = "New Game Object");
    // The first object active in the hierarchy with this name, in the loaded scenes; a name with '/' is a path
    // from a root ("/Root/Child" only matches roots for its first part). Null when none.
    static Ref<GameObject> Find(std::string_view name);

    GameObject(Key, std::string name);
    GameObject(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& Name() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }
    Transform* GetTransform() const { return transform_; }
    // The scene of its root object.
    Scene GetScene() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activation runs Awake (first time) and OnEnable on the behaviours of the objects that become active in the
    // hierarchy; deactivation runs OnDisable and stops their routines.
    void SetActive(bool active);

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    std::int32_t Layer() const { return layer_; }
    void SetLayer(std::int32_t layer) { layer_ = layer; }
    std::string ToString() const override;

    // Adds a new T built from `args`. On an object active in an awake scene, the component's Awake and (when
    // enabled) OnEnable run before this returns; its Start runs before its first Update.
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
        static_assert(!std::is_base_of_v<Transform, T>, "a game object has exactly one transform");
        auto component = std::allocate_shared<T>(Detail::ComponentAllocator<T>(), std::forward<Args>(args)...);
        Component::Cloner cloner = nullptr;
        if constexpr (std::is_copy_constructible_v<T>) {
            cloner = [](const Component& source) -> std::shared_ptr<Component> {
                return std::allocate_shared<T>(Detail::ComponentAllocator<T>(), static_cast<const T&>(source));
            };
        }
        std::uint32_t callbacks = Detail::kAllCallbacks;
        if constexpr (std::is_base_of_v<Behaviour, T>) callbacks = Detail::CallbackMaskOf<T>();
        Ref<T> ref(component.get());
        AttachComponent(std::move(component), cloner, callbacks);
        return ref;
    }

    // Components of type T or derived from it: on this object; in its subtree (this object first, depth
    // first); or up its parent chain (this object first). The subtree and parent searches skip objects that are
    // inactive in the hierarchy unless includeInactive.
    template <class T>
    Ref<T> GetComponent() const {
        return Detail::FindComponentAs<T>(this, Detail::ComponentSearch::Self, true);
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return Detail::FindComponentsAs<T>(this, Detail::ComponentSearch::Self, true);
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return Detail::FindComponentAs<T>(this, Detail::ComponentSearch::Children, includeInactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return Detail::FindComponentsAs<T>(this, Detail::ComponentSearch::Children, includeInactive);
    }
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const {
        return Detail::FindComponentAs<T>(this, Detail::ComponentSearch::Parents, includeInactive);
    }

    // Every component, the transform first.
    std::vector<Ref<Component>> GetAllComponents() const;

private:
    friend struct Detail::SceneAccess;

    void AttachComponent(std::shared_ptr<Component> component, Component::Cloner cloner, std::uint32_t callbacks);

    std::string name_;
    std::vector<std::shared_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    std::string tag_ = "Untagged";
    std::int32_t layer_ = 0;
    // Meaningful on roots only: a child belongs to its root's scene.
    int sceneHandle_ = 0;
};

} // namespace Engine
