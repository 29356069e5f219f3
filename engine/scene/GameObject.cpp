/*
 * Creates game objects, finds them by name or path, and attaches their components. An object owns
 * its components through a list whose first entry is the transform, while the scene owns root
 * objects. Changes that can affect callbacks (creation, activation, attaching a behaviour) first
 * update the object's own data and then hand over to SceneAccess, so callbacks see a complete
 * object.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/detail/World.h"

namespace Engine {
namespace {

// Needs a non-empty path, which Find ensures. "Root/Child/Leaf" splits into "Root" and
// "Child/Leaf"; the first part may match an object at any depth unless the path starts with '/'.
// With a trailing slash, as in "Root/", the rest is empty and Root itself matches.
Ref<GameObject> FindByPath(std::string_view path) {
    const bool rootsOnly = path.front() == '/';
    if (rootsOnly) path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    Ref<GameObject> found;
    Detail::ForEachGameObject(false, [&](Object& object) {
        auto* gameObject = dynamic_cast<GameObject*>(&object);
        if (!gameObject || gameObject->Name() != first) return true;
        if (rootsOnly && gameObject->GetTransform()->Parent()) return true;
        if (rest.empty()) {
            found = Ref<GameObject>(gameObject);
            return false;
        }
        Transform* target = gameObject->GetTransform()->Find(rest);
        if (target && target->GetGameObject()->ActiveInHierarchy()) {
            found = Ref<GameObject>(target->GetGameObject());
            return false;
        }
        // Goes on after a failed lookup below this object, as another object of the same name may
        // have the rest of the path.
        return true;
    });
    return found;
}

} // namespace

GameObject::GameObject(Key, std::string name) : name_(std::move(name)) {
    auto transform = std::make_shared<Transform>();
    transform->gameObject_ = this;
    // A plain pointer into the list; it stays valid because components_ keeps the transform alive.
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

Ref<GameObject> GameObject::Create(std::string name) {
    auto object = std::make_shared<GameObject>(Key{}, std::move(name));
    // Taken before ownership moves to the scene, as `object` is null afterwards.
    GameObject* created = object.get();
    Detail::SceneAccess::AddRoot(Detail::SceneAccess::TargetScene(), std::move(object));
    Detail::SceneAccess::RefreshTree(*created);
    return Ref<GameObject>(created);
}

Ref<GameObject> GameObject::Find(std::string_view name) {
    if (name.empty()) return {};
    // A name that itself contains '/' can't be found here, as it is always read as a path.
    if (name.find('/') != std::string_view::npos) return FindByPath(name);
    Ref<GameObject> found;
    Detail::ForEachGameObject(false, [&](Object& object) {
        auto* gameObject = dynamic_cast<GameObject*>(&object);
        if (gameObject && gameObject->Name() == name) {
            found = Ref<GameObject>(gameObject);
            return false;
        }
        return true;
    });
    return found;
}

Scene GameObject::GetScene() const {
    Detail::SceneData* scene = Detail::SceneAccess::SceneOf(*this);
    return scene ? Detail::SceneAccess::MakeScene(scene->handle) : Scene();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A destroyed object still records the flag, but its tree is not refreshed.
    if (!IsDestroyed()) Detail::SceneAccess::RefreshTree(*this);
}

std::string GameObject::ToString() const { return Name() + " (GameObject)"; }

std::vector<Ref<Component>> GameObject::GetAllComponents() const {
    std::vector<Ref<Component>> all;
    for (const auto& component : components_) {
        if (!component->IsDestroyed()) all.emplace_back(component.get());
    }
    return all;
}

void GameObject::AttachComponent(std::shared_ptr<Component> component, Component::Cloner cloner,
                                 std::uint32_t callbacks) {
    // The back pointer, cloner and callback mask are set and the component is stored before
    // SyncBehaviour, which may run Awake and OnEnable: those can already use GetGameObject and
    // find the component. `behaviour` stays valid after the move because the list now owns it.
    component->gameObject_ = this;
    component->cloner_ = cloner;
    auto* behaviour = dynamic_cast<Behaviour*>(component.get());
    if (behaviour) Detail::SceneAccess::SetCallbacks(*behaviour, callbacks);
    components_.push_back(std::move(component));
    if (behaviour && !IsDestroyed()) Detail::SceneAccess::SyncBehaviour(*behaviour);
}

} // namespace Engine
