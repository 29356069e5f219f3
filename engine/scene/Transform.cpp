/*
 * Stores only local placements and works out world values on each call by walking up the parent
 * chain, so nothing cached can go stale. World setters convert their value into the parent's
 * space, store it as a local one and bump the shared change counter. Reparenting goes through
 * SceneAccess, which hands over the owning pointer between a parent's children and a scene's
 * roots, and ends by refreshing the activity of the moved tree, which can run user callbacks.
 */
#include "engine/scene/Transform.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/detail/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

namespace Engine {
namespace {

Matrix4x4 LocalMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // With column vectors the rightmost factor acts first: a point is scaled, then rotated, then
    // moved.
    Matrix4x4 matrix = glm::translate(Matrix4x4(1.0f), position);
    matrix = matrix * glm::mat4_cast(rotation);
    return glm::scale(matrix, scale);
}

// A zero divisor gives 0, so a parent flattened on one axis does not put infinity or NaN into a
// child's scale.
float SafeDivide(float value, float by) { return by == 0.0f ? 0.0f : value / by; }

// The list a transform sits in: its parent's children, or its scene's roots.
std::vector<std::shared_ptr<GameObject>>* SiblingList(const Transform& transform) {
    if (Transform* parent = transform.Parent()) {
        return const_cast<std::vector<std::shared_ptr<GameObject>>*>(
            &Detail::SceneAccess::Children(*parent->GetGameObject()));
    }
    // A root's siblings are found through its scene; the result is null when the object belongs to
    // no scene, and callers check for that.
    Detail::SceneData* scene = Detail::SceneAccess::SceneOf(*transform.GetGameObject());
    return scene ? &scene->roots : nullptr;
}

} // namespace

Vector3 Transform::LocalEulerAngles() const { return Rotations::EulerAngles(localRotation_); }

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    localRotation_ = Rotations::Euler(degrees);
    Touch();
}

Vector3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    Touch();
}

Quaternion Transform::Rotation() const {
    // Normalizing at each level keeps rounding errors from building up along a deep chain.
    return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Quaternion world = glm::normalize(rotation);
    // World is parent times local, so local is the parent's inverse times world: under a parent
    // turned 90 degrees about Y, a wanted 120 degrees about Y is stored as 30.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : world;
    Touch();
}

Vector3 Transform::EulerAngles() const { return Rotations::EulerAngles(Rotation()); }

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Rotations::Euler(degrees)); }

// Multiplied axis by axis: a local scale of 3 under a parent scale of 2 gives 6.
Vector3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

Vector3 Transform::Forward() const { return Rotation() * Vectors::Forward; }
Vector3 Transform::Right() const { return Rotation() * Vectors::Right; }
Vector3 Transform::Up() const { return Rotation() * Vectors::Up; }

Matrix4x4 Transform::LocalToWorldMatrix() const {
    const Matrix4x4 local = LocalMatrix(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

// The inverse exists only while no scale along the chain is zero.
Matrix4x4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& point) const {
    // The fourth component of 1 lets the matrix's translation apply.
    return Vector3(LocalToWorldMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(WorldToLocalMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& direction) const { return Rotation() * direction; }

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(Rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    // The fourth component of 0 drops the translation, so moving the object does not change the
    // result.
    return Vector3(LocalToWorldMatrix() * Vector4(vector, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return Vector3(WorldToLocalMatrix() * Vector4(vector, 0.0f));
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // A Self translation is turned but not scaled: (0, 0, 2) moves two world units along the
    // object's forward axis whatever its scale.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion turn = Rotations::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplied on the right, the turn is about the object's own axes; the World branch
        // multiplies on the left, which turns about the world's axes.
        localRotation_ = glm::normalize(localRotation_ * turn);
        Touch();
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion turn = Rotations::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * turn);
        Touch();
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.Position(), worldUp); }

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 forward = worldPosition - Position();
    // At the same position there is no direction to look in, so the rotation is left as it is.
    if (glm::length(forward) <= 0.0f) return;
    SetRotation(Rotations::LookRotation(forward, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Setting the current parent again changes nothing, not even the sibling order.
    if (parent == parent_) return;
    GameObject* object = GetGameObject();
    if (!object || object->IsDestroyed()) return;
    // Checked before anything is changed: a cycle would make every walk up the parent chain
    // endless.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("A transform cannot be parented to itself or to one of its own children.");
        return;
    }
    if (parent && parent->IsDestroyed()) return;
    // World values depend on parent_, which Detach clears, so they must be read before it.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    // Also read before Detach, which resets the object's scene handle. A child moved to the root
    // therefore stays in the scene it was in.
    Detail::SceneData* scene = Detail::SceneAccess::SceneOf(*object);
    std::shared_ptr<GameObject> owner = Detail::SceneAccess::Detach(*object);
    // From here the local pointer owns the object until a new list takes it.
    if (!owner) return;
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(owner));
    } else {
        Detail::SceneAccess::AddRoot(scene ? *scene : Detail::SceneAccess::TargetScene(), std::move(owner));
    }
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        const Vector3 parentScale = parent_ ? parent_->LossyScale() : Vector3(1.0f);
        // Undoes LossyScale: a world scale of 6 under a parent scale of 2 becomes a local 3.
        localScale_ = Vector3(SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                              SafeDivide(scale.z, parentScale.z));
    }
    Touch();
    // Comes last, so that callbacks woken by the new parent's activity see the final parent and
    // placement.
    Detail::SceneAccess::RefreshTree(*object);
}

Transform* Transform::Root() const {
    const Transform* at = this;
    while (at->parent_) at = at->parent_;
    return const_cast<Transform*>(at);
}

Transform* Transform::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index]->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view name) const {
    const Transform* at = this;
    while (!name.empty()) {
        const std::size_t slash = name.find('/');
        // For "a/b" the first pass looks for "a" and leaves "b"; the second finds no slash, takes
        // all of "b" and leaves an empty name, which ends the loop.
        const std::string_view part = name.substr(0, slash);
        name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : at->children_) {
            // The first child with the name is taken for good: if it lacks the next part, a later
            // sibling of the same name is not tried.
            if (child->Name() == part) {
                next = child->GetTransform();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    // An empty path never leaves this transform and gives null.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at the transform itself, so a transform counts as a child of itself.
    for (const Transform* at = this; at; at = at->parent_) {
        if (at == &ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    auto* list = SiblingList(*this);
    if (!list) return 0;
    const GameObject* object = GetGameObject();
    auto found = std::find_if(list->begin(), list->end(), [&](const auto& item) { return item.get() == object; });
    return found == list->end() ? 0 : static_cast<int>(found - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList(*this);
    if (!list || list->empty()) return;
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    std::shared_ptr<GameObject> moved = std::move((*list)[from]);
    list->erase(list->begin() + from);
    // The index is the final place, counted after the removal: moving A from 0 to 2 in [A, B, C]
    // leaves [B, C], then gives [B, C, A].
    list->insert(list->begin() + to, std::move(moved));
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// SetSiblingIndex clamps this to the last valid index.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
    std::vector<Transform*> children;
    // SetParent takes each child out of children_, so the list cannot be walked while they leave.
    for (const auto& child : children_) children.push_back(child->GetTransform());
    for (Transform* child : children) child->SetParent(nullptr, true);
}

} // namespace Engine
