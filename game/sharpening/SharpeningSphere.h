#pragma once

#include "engine/scene/Behaviour.h"

namespace Tirvane::Sharpening {

// The polishing tool's tip: a polish cell it keeps touching is worn away.
class SharpeningSphere : public Engine::Behaviour {
public:
    SharpeningSphere() = default;
    SharpeningSphere(const SharpeningSphere&) = default;

    void OnTriggerStay(Engine::Collider& other) override;
};

} // namespace Tirvane::Sharpening
