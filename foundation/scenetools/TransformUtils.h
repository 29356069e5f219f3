#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scenetools/RESCALE_MODE.h"

#include <functional>
#include <limits>
#include <string_view>
#include <vector>

namespace Vorbex::Tools::Extensions {

// Helpers over transforms. Angles are in degrees. In the Set* operations a NaN argument keeps that component.
class TransformUtils {
public:
    static constexpr float Keep = std::numeric_limits<float>::quiet_NaN();

    // World position 0, world rotation identity, local scale 1.
    static void Reset(Engine::Transform& transform);
    // World position and rotation and local scale of src.
    static void ApplyFrom(Engine::Transform& dst, const Engine::Transform& src);
    static Engine::Vector3 Clone(const Engine::Vector3& src) { return src; }
    static Engine::Vector2 Clone(const Engine::Vector2& src) { return src; }
    static Engine::Vector3 ToVector(const Engine::Quaternion& quaternion);
    static Engine::Quaternion ToQuaternion(const Engine::Vector3& vector);
    // atan2(y, x) in degrees.
    static float ToAngle(const Engine::Vector2& vector2);

    static void SetPosition(Engine::Transform& transform, float x = Keep, float y = Keep, float z = Keep);
    static void SetLocalPosition(Engine::Transform& t, float x = Keep, float y = Keep, float z = Keep);
    // From Euler angles; a NaN keeps that angle of the current world rotation.
    static void SetRotation(Engine::Transform& t, float x = Keep, float y = Keep, float z = Keep);
    static void SetLocalRotation(Engine::Transform& t, float x = Keep, float y = Keep, float z = Keep);
    static void SetScale(Engine::Transform& t, float x = Keep, float y = Keep, float z = Keep);
    static void SetAllScale(Engine::Transform& t, float s);
    static void SetScaleX(Engine::Transform& t, float value);
    static void SetScaleY(Engine::Transform& t, float value);
    static void SetScaleZ(Engine::Transform& t, float value);
    static void SetScaleX(Engine::GameObject& go, float value) { SetScaleX(*go.GetTransform(), value); }
    static void SetScaleY(Engine::GameObject& go, float value) { SetScaleY(*go.GetTransform(), value); }
    static void SetScaleZ(Engine::GameObject& go, float value) { SetScaleZ(*go.GetTransform(), value); }

    // Lists the direct children first, then calls the action on each in child order, so the action may move or
    // destroy them. A child destroyed by the action before its turn is skipped.
    static void ForAllChildren(Engine::Transform& t, const std::function<void(Engine::Transform&)>& action);
    static void ForAllChildren(Engine::GameObject& go, const std::function<void(Engine::Transform&)>& action) {
        ForAllChildren(*go.GetTransform(), action);
    }

    static Engine::Vector3 To3(const Engine::Vector2& v, float z = 0.0f) { return {v.x, v.y, z}; }
    static Engine::Vector2 To2(const Engine::Vector3& v) { return {v.x, v.y}; }
    // x, y then z, each uniform in [-size/2, size/2], from the engine's shared generator.
    static Engine::Vector3 RandomPointInside(const Engine::Vector3& bounds);

    // Scales the rectangle's size by the larger (COVER) or smaller (FIT) of width / size.x and height / size.y.
    static void Rescale(Engine::RectTransform& transform, float width, float height, RESCALE_MODE fit);

    // t itself when its object has that name (exact), else the first direct child with it, else the same search
    // inside each child in order; null when none.
    static Engine::Ref<Engine::Transform> FindChildWithName(Engine::Transform& t, std::string_view name);
    // Every transform of the subtree (t included) with that name, depth-first pre-order.
    static std::vector<Engine::Ref<Engine::Transform>> FindChildrenWithName(Engine::Transform& t, std::string_view name);
};

} // namespace Vorbex::Tools::Extensions
