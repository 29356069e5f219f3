#pragma once

#include "engine/scene/Behaviour.h"

namespace Tirvane::Cutting {

// One gem cut's target volume, in the units of the rock body's mesh.
struct ShapeVolumeData {
    float minimumVolume = 0.0f;
};

// The sliceable outer body of a raw rock (a mesh, a mesh collider and a rigid body sit beside it).
class CutableObject : public Engine::Behaviour {
public:
    float minimumVolume = 0.0f;
};

// A protected sphere inside a gem candidate, given by the sphere collider beside it: no cut may pass through it.
class SolidHearth : public Engine::Behaviour {};

} // namespace Tirvane::Cutting
