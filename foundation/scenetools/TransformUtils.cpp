/*
 * Sets, copies, searches and converts transforms. The setters that take three numbers pass them
 * through Merge, which lets a caller change some axes and leave the others as they are. The name
 * searches walk the hierarchy recursively and include the starting transform itself, either
 * stopping at the first match or collecting them all.
 */
#include "foundation/scenetools/TransformUtils.h"

#include "engine/math/Random.h"
#include "foundation/easing/SingleMath.h"

#include <cmath>

namespace Vorbex::Tools::Extensions {

namespace {

// NaN marks an axis to keep. With current (1, 2, 3) and the arguments NaN, 5, NaN the result is
// (1, 5, 3). The test needs isnan because NaN is unequal even to itself.
Engine::Vector3 Merge(const Engine::Vector3& current, float x, float y, float z) {
    return {std::isnan(x) ? current.x : x, std::isnan(y) ? current.y : y, std::isnan(z) ? current.z : z};
}

// Adds a parent before its descendants and finishes one child's subtree before the next, so
// matches come out in hierarchy order. The search goes on below a match.
void CollectByName(Engine::Transform& t, std::string_view name, std::vector<Engine::Ref<Engine::Transform>>& out) {
    if (t.GetGameObject()->Name() == name) out.emplace_back(&t);
    for (std::size_t i = 0; i < t.ChildCount(); ++i) CollectByName(*t.GetChild(i), name, out);
}

} // namespace

// Position and rotation are set through the world setters but scale through the local one, so a
// child of a moved parent lands on the world origin, not on its parent.
void TransformUtils::Reset(Engine::Transform& transform) {
    transform.SetPosition(Engine::Vectors::Zero);
    transform.SetRotation(Engine::Rotations::Identity());
    transform.SetLocalScale(Engine::Vectors::One);
}

void TransformUtils::ApplyFrom(Engine::Transform& dst, const Engine::Transform& src) {
    dst.SetPosition(src.Position());
    dst.SetRotation(src.Rotation());
    dst.SetLocalScale(src.LocalScale());
}

Engine::Vector3 TransformUtils::ToVector(const Engine::Quaternion& quaternion) {
    return Engine::Rotations::EulerAngles(quaternion);
}

Engine::Quaternion TransformUtils::ToQuaternion(const Engine::Vector3& vector) { return Engine::Rotations::Euler(vector); }

float TransformUtils::ToAngle(const Engine::Vector2& vector2) {
    // The factor is 180 / π, from radians to degrees: (1, 0) gives 0 and (0, 1) gives 90.
    return SingleMath::Atan2(vector2.y, vector2.x) * 57.29578f;
}

void TransformUtils::SetPosition(Engine::Transform& transform, float x, float y, float z) {
    transform.SetPosition(Merge(transform.Position(), x, y, z));
}

void TransformUtils::SetLocalPosition(Engine::Transform& t, float x, float y, float z) {
    t.SetLocalPosition(Merge(t.LocalPosition(), x, y, z));
}

void TransformUtils::SetRotation(Engine::Transform& t, float x, float y, float z) {
    t.SetEulerAngles(Merge(t.EulerAngles(), x, y, z));
}

void TransformUtils::SetLocalRotation(Engine::Transform& t, float x, float y, float z) {
    t.SetLocalEulerAngles(Merge(t.LocalEulerAngles(), x, y, z));
}

void TransformUtils::SetScale(Engine::Transform& t, float x, float y, float z) {
    t.SetLocalScale(Merge(t.LocalScale(), x, y, z));
}

void TransformUtils::SetAllScale(Engine::Transform& t, float s) { t.SetLocalScale({s, s, s}); }

void TransformUtils::SetScaleX(Engine::Transform& t, float value) { SetScale(t, value, Keep, Keep); }
void TransformUtils::SetScaleY(Engine::Transform& t, float value) { SetScale(t, Keep, value, Keep); }
void TransformUtils::SetScaleZ(Engine::Transform& t, float value) { SetScale(t, Keep, Keep, value); }

// The direct children are listed before the first call, so an action may reparent or destroy them
// without upsetting the loop. A child destroyed by an earlier call is skipped through its
// reference.
void TransformUtils::ForAllChildren(Engine::Transform& t, const std::function<void(Engine::Transform&)>& action) {
    std::vector<Engine::Ref<Engine::Transform>> children;
    children.reserve(t.ChildCount());
    for (std::size_t i = 0; i < t.ChildCount(); ++i) children.emplace_back(t.GetChild(i));
    for (const auto& child : children) {
        if (Engine::Transform* live = child.Get()) action(*live);
    }
}

// The box is centred on the origin: bounds (4, 2, 0) give x from -2 to 2, y from -1 to 1 and z 0.
Engine::Vector3 TransformUtils::RandomPointInside(const Engine::Vector3& bounds) {
    const float x = Engine::Random::Range(-bounds.x / 2.0f, bounds.x / 2.0f);
    const float y = Engine::Random::Range(-bounds.y / 2.0f, bounds.y / 2.0f);
    const float z = Engine::Random::Range(-bounds.z / 2.0f, bounds.z / 2.0f);
    return {x, y, z};
}

void TransformUtils::Rescale(Engine::RectTransform& transform, float width, float height, RESCALE_MODE fit) {
    const Engine::Vector2 size = transform.SizeDelta();
    const float rx = width / size.x;
    const float ry = height / size.y;
    // A 200 × 100 size for a 100 × 100 goal becomes 100 × 50 with FIT (factor 0.5) and stays 200 ×
    // 100 with COVER (factor 1).
    const float r = fit == RESCALE_MODE::COVER ? std::fmax(rx, ry) : std::fmin(rx, ry);
    transform.SetSizeDelta({r * size.x, r * size.y});
}

Engine::Ref<Engine::Transform> TransformUtils::FindChildWithName(Engine::Transform& t, std::string_view name) {
    if (t.GetGameObject()->Name() == name) return Engine::Ref<Engine::Transform>(&t);
    // Direct children are checked before any deeper level, so a direct child wins over a deeper
    // match under an earlier sibling. Below that the search goes branch by branch: a deep match in
    // the first branch comes before a shallower one in the second.
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        Engine::Transform* child = t.GetChild(i);
        if (child->GetGameObject()->Name() == name) return Engine::Ref<Engine::Transform>(child);
    }
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        if (auto found = FindChildWithName(*t.GetChild(i), name)) return found;
    }
    return nullptr;
}

std::vector<Engine::Ref<Engine::Transform>> TransformUtils::FindChildrenWithName(Engine::Transform& t,
                                                                               std::string_view name) {
    std::vector<Engine::Ref<Engine::Transform>> found;
    CollectByName(t, name, found);
    return found;
}

} // namespace Vorbex::Tools::Extensions
