#pragma once

#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class RefMap;
class Transform;

namespace Detail {

template <class T>
bool IsComponentOf(const Component* component) {
    return dynamic_cast<const T*>(component) != nullptr;
}
using ComponentMatch = bool (*)(const Component*);
enum class ComponentSearch { Self, Children, Parents };
// The first match on the object, in its subtree (the object first, depth first) or up its parent chain (the
// object first). includeInactive applies to Children and Parents: without it, objects inactive in the hierarchy
// are skipped.
Component* FindComponent(const GameObject* object, ComponentMatch match, ComponentSearch where,
                         bool includeInactive);
void FindComponents(const GameObject* object, ComponentMatch match, ComponentSearch where, bool includeInactive,
                    std::vector<Component*>& out);

template <class T>
Ref<T> FindComponentAs(const GameObject* object, ComponentSearch where, bool includeInactive) {
    return Ref<T>(static_cast<T*>(FindComponent(object, &IsComponentOf<T>, where, includeInactive)));
}
template <class T>
std::vector<Ref<T>> FindComponentsAs(const GameObject* object, ComponentSearch where, bool includeInactive) {
    std::vector<Component*> found;
    FindComponents(object, &IsComponentOf<T>, where, includeInactive, found);
    std::vector<Ref<T>> typed;
    typed.reserve(found.size());
    for (Component* component : found) typed.emplace_back(static_cast<T*>(component));
    return typed;
}

} // namespace Detail

// Something attached to a game object. Owned by its game object; created only through
// GameObject::AddComponent (or Instantiate). Its name and tag are its game object's.
class Component : public Object {
public:
    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;

    const std::string& Name() const override;
    void SetName(std::string name) override;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;
    std::string ToString() const override;

    // Shortcuts to the game object's searches.
    template <class T>
    Ref<T> GetComponent() const {
        return Detail::FindComponentAs<T>(gameObject_, Detail::ComponentSearch::Self, true);
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return Detail::FindComponentsAs<T>(gameObject_, Detail::ComponentSearch::Self, true);
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return Detail::FindComponentAs<T>(gameObject_, Detail::ComponentSearch::Children, includeInactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return Detail::FindComponentsAs<T>(gameObject_, Detail::ComponentSearch::Children, includeInactive);
    }
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const {
        return Detail::FindComponentAs<T>(gameObject_, Detail::ComponentSearch::Parents, includeInactive);
    }

    // The copy Instantiate puts on the copied object. By default a component added with AddComponent<T> is
    // copied with T's copy constructor (the engine's base parts of the copy start fresh: not awake, no routines);
    // a type without a copy constructor returns nullptr here and is left out of copies (logged) unless it
    // overrides this.
    virtual std::shared_ptr<Component> Clone() const;
    // Called on each copy once the whole copied tree exists and its Refs have been remapped: the place to fix
    // references that are not held in Ref<T> (raw pointers, handles).
    virtual void RemapReferences(const RefMap& map);

protected:
    Component() = default;
    Component(const Component& other);

private:
    friend struct Detail::SceneAccess;
    friend class GameObject;
    using Cloner = std::shared_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
};

} // namespace Engine
