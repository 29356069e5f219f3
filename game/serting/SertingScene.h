#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/serting/SertingManager.h"

namespace Tirvane::Serting {

// The setting area of the workshop: the "Ground" surface behind it, large enough that every ray from the main
// camera through the view meets it; the drag handle (at local zero under its origin) with the gem's anchor under
// it; the ring and necklace places with their sparkles; the station with its designer values.
struct SertingScene {
    static constexpr float kGroundZ = 5.0f;
    static constexpr float kGroundSize = 1000.0f;

    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<SertingManager> manager;
    Engine::Ref<Engine::GameObject> ground;

    // In the active scene; the layer "Ground" must be named.
    static SertingScene Build();
};

} // namespace Tirvane::Serting
