/*
 * Finds components on one object, in its subtree or up its parent chain, and forwards a
 * component's name, tag and transform queries to its game object. The templates in the header pass
 * IsComponentOf<T> as the match function, so the walking code exists once for all types, and their
 * static_cast back to T relies on that match. Components already destroyed but still held by the
 * object are skipped in each search.
 */
#include "engine/scene/Component.h"

#include "engine/scene/detail/World.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace Engine {
namespace {

// Name() and Tag() return references, so the fallback needs a string that outlives the call.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

// typeid on a reference yields the dynamic type, so a derived component reports its own class. If
// demangling fails, the mangled name is used. The demangled buffer is malloc'ed and must be
// released with free, which accepts null.
std::string TypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

Component* FirstOn(const GameObject& object, Detail::ComponentMatch match) {
    for (const auto& component : Detail::SceneAccess::Components(object)) {
        if (!component->IsDestroyed() && match(component.get())) return component.get();
    }
    return nullptr;
}

// Appends without clearing `out`; AllInTree and the parent search gather several objects into the
// same vector.
void AllOn(const GameObject& object, Detail::ComponentMatch match, std::vector<Component*>& out) {
    for (const auto& component : Detail::SceneAccess::Components(object)) {
        if (!component->IsDestroyed() && match(component.get())) out.push_back(component.get());
    }
}

// With A holding B and C, and B holding D, the order is A, B, D, C. An inactive object ends its
// whole branch, since nothing below it can be active in the hierarchy.
Component* FirstInTree(const GameObject& object, Detail::ComponentMatch match, bool includeInactive) {
    if (!includeInactive && !object.ActiveInHierarchy()) return nullptr;
    if (Component* found = FirstOn(object, match)) return found;
    for (const auto& child : Detail::SceneAccess::Children(object)) {
        if (Component* found = FirstInTree(*child, match, includeInactive)) return found;
    }
    return nullptr;
}

void AllInTree(const GameObject& object, Detail::ComponentMatch match, bool includeInactive,
               std::vector<Component*>& out) {
    if (!includeInactive && !object.ActiveInHierarchy()) return;
    AllOn(object, match, out);
    for (const auto& child : Detail::SceneAccess::Children(object)) AllInTree(*child, match, includeInactive, out);
}

} // namespace

namespace Detail {

Component* FindComponent(const GameObject* object, ComponentMatch match, ComponentSearch where,
                         bool includeInactive) {
    if (!object || object->IsDestroyed()) return nullptr;
    switch (where) {
    case ComponentSearch::Self: return FirstOn(*object, match);
    case ComponentSearch::Children: return FirstInTree(*object, match, includeInactive);
    case ComponentSearch::Parents:
        for (const GameObject* at = object; at; at = SceneAccess::ParentObject(*at)) {
            // Skips this object but keeps climbing: an inactive child can still have active
            // ancestors.
            if (!includeInactive && !at->ActiveInHierarchy()) continue;
            if (Component* found = FirstOn(*at, match)) return found;
        }
        return nullptr;
    }
    return nullptr;
}

void FindComponents(const GameObject* object, ComponentMatch match, ComponentSearch where, bool includeInactive,
                    std::vector<Component*>& out) {
    if (!object || object->IsDestroyed()) return;
    switch (where) {
    case ComponentSearch::Self: AllOn(*object, match, out); return;
    case ComponentSearch::Children: AllInTree(*object, match, includeInactive, out); return;
    case ComponentSearch::Parents:
        for (const GameObject* at = object; at; at = SceneAccess::ParentObject(*at)) {
            if (includeInactive || at->ActiveInHierarchy()) AllOn(*at, match, out);
        }
        return;
    }
}

} // namespace Detail

// gameObject_ stays null until the copy is attached. The cloner is carried over, so a copy can
// itself be cloned.
Component::Component(const Component& other) : Object(other), cloner_(other.cloner_) {}

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

// A component without a game object (being copied, or destroyed) has no name.
const std::string& Component::Name() const { return gameObject_ ? gameObject_->Name() : EmptyText(); }

void Component::SetName(std::string name) {
    if (gameObject_) gameObject_->SetName(std::move(name));
}

const std::string& Component::Tag() const { return gameObject_ ? gameObject_->Tag() : EmptyText(); }

// Without a game object this is false even for an empty tag, although Tag() then returns an empty
// string.
bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

std::string Component::ToString() const { return Name() + " (" + TypeName(*this) + ")"; }

// The cloner casts to the concrete type it was made for, so it must come from the same
// AddComponent<T> call as the component.
std::shared_ptr<Component> Component::Clone() const { return cloner_ ? cloner_(*this) : nullptr; }

void Component::RemapReferences(const RefMap& /*map*/) {}

} // namespace Engine
