#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/MathTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

enum class Space { World, Self };

// Position, rotation and scale of a game object, and its place in the hierarchy. Every game object has exactly
// one, made with it. The world values follow the parent chain: world = parent world * translate * rotate * scale.
// Children are kept in sibling order; a child belongs to its root's scene.
class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform&) = delete;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position) {
        localPosition_ = position;
        Touch();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation) {
        localRotation_ = glm::normalize(rotation);
        Touch();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale) {
        localScale_ = scale;
        Touch();
    }
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    // The world scale, ignoring the skew a rotated parent with a non-uniform scale would give.
    Vector3 LossyScale() const;

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    // Rotation only.
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    // Rotation and scale.
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    // Turns forward toward the target's position.
    void LookAt(const Transform& target, const Vector3& worldUp = Vectors::Up);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vectors::Up);

    Transform* Parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: to the root of its scene), last among its new siblings. With
    // worldPositionStays the world position, rotation and scale are kept; else the local ones. A parent inside
    // this object's own subtree is refused (logged). Activity follows the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root() const;
    std::size_t ChildCount() const { return children_.size(); }
    // Null when out of range.
    Transform* GetChild(std::size_t index) const;
    // A direct child by name, or a path of names separated by '/' ("a/b"); null when none.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;
    // Among the siblings (or the roots of the scene, for a root).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void DetachChildren();

    // Counts every change of any transform (a placement or the hierarchy), so that caches of world placements
    // (the physics world) can tell at a glance that nothing moved.
    static std::uint64_t ChangeCount() { return changes_; }

private:
    friend struct Detail::SceneAccess;

    static void Touch() { ++changes_; }
    static inline std::uint64_t changes_ = 0;

    Vector3 localPosition_{0.0f, 0.0f, 0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    Transform* parent_ = nullptr;
    // The transform owns its children's game objects; the scene owns the roots.
    std::vector<std::shared_ptr<GameObject>> children_;
};

} // namespace Engine
