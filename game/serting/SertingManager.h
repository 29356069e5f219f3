#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/crafting/RingGenerator.h"
#include "game/crafting/StoneManager.h"
#include "game/visuals/RotationSmoother.h"

#include <limits>
#include <optional>
#include <vector>

namespace Tirvane::Serting {

// The setting station: the player drags on the work surface to bring the gem to its place in the new setting,
// where it snaps in once close enough.
class SertingManager : public StoneManager {
public:
    SertingManager() = default;
    SertingManager(const SertingManager&) = default;

    // The drag handle; `_rockAnchor` sits under it.
    Engine::Ref<Engine::Transform> _raycastAnchor;
    // [0] ring, [1] necklace: the gem's final place.
    std::vector<Engine::Ref<Engine::Transform>> _ringAnchors;
    Engine::Ref<Engine::Transform> _rockAnchor;
    float _timeBeforeStart = 0.5f;
    float _snapDistance = 0.2f;
    float _smoothDistance = 1.0f;
    float _rockPositionSmoothTimeInit = 0.3f;
    float _rockPositionSmoothTimeDrag = 0.1f;
    float _rockPositionSmoothTimeSert = 0.2f;
    float _ringPositionSmoothTime = 0.3f;
    float _showingDuration = 1.0f;
    // [0] ring, [1] necklace.
    std::vector<Engine::Ref<Engine::ParticleSystem>> _sparkleFxs;
    Engine::Ref<Engine::Transform> _ringAnchor;
    Engine::Ref<Engine::ParticleSystem> _sparkleFx;
    float _rockPositionSmoothTime = 0.0f;
    Engine::Vector3 _rockPositionVelocity{0.0f, 0.0f, 0.0f};
    Engine::Vector3 _ringPositionVelocity{0.0f, 0.0f, 0.0f};
    float _distanceToRing = std::numeric_limits<float>::max();
    bool _running = false;
    bool _serted = false;
    Engine::Ref<Engine::Transform> _currentRock;
    Engine::Ref<Engine::Transform> _currentRing;
    std::optional<RotationSmoother> _rockRotationSmoother;
    std::optional<RotationSmoother> _ringRotationSmoother;
    RingGenerator::JewelType _currentJewelType = RingGenerator::JewelType::RING;
    Engine::Vector3 _dragVector{0.0f, 0.0f, 0.0f};
    Engine::Vector3 _startingRaycastAnchorPosition{0.0f, 0.0f, 0.0f};
    Engine::Vector3 _startingRaycastPosition{0.0f, 0.0f, 0.0f};

    // [0] the cut gem, [1] the setting.
    void Init(const std::vector<Engine::Ref<Engine::GameObject>>& parameters) override;
    Engine::Routine StartStuff() override;
    void Update() override;

private:
    static Engine::Routine Run(Engine::Ref<SertingManager> self);
    // False when the pointer's ray misses the work surface.
    bool Drag();
};

} // namespace Tirvane::Serting
