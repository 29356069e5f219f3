#pragma once

#include "engine/physics/MeshCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/crafting/RockBehaviour.h"
#include "game/crafting/RockGenerator.h"
#include "game/crafting/StoneManager.h"
#include "game/sharpening/SharpableObject.h"
#include "game/visuals/PositionSmoother.h"
#include "game/visuals/RotationSmoother.h"
#include "platform/painting/PaintCanvas.h"
#include "platform/painting/PointerPainter.h"

#include <optional>
#include <vector>

namespace Tirvane::Sharpening {

// The polishing station: the player drags the tool over the cut gem; its tip wears away the polish cells under
// the gem's surface while the painter lays the polished trail on it. With no cell left the gem is polished.
class SharpeningManager : public StoneManager {
public:
    SharpeningManager() = default;
    SharpeningManager(const SharpeningManager&) = default;

    Engine::Ref<RockGenerator> _rockGenerator;
    Engine::Ref<Platform::Painting::PointerPainter> _mousePainter;
    Engine::Ref<Engine::Transform> _rockAnchor;
    float _smoothTime = 0.3f;
    Engine::Ref<Engine::ParticleSystem> _sharpFx;
    Engine::Ref<Engine::ParticleSystem> _sharpFxValidation;
    float _showingDuration = 1.0f;
    Engine::Ref<Engine::Transform> _fxHitPoint;
    Engine::Ref<Engine::Transform> _toolHitPoint;
    Engine::Ref<Engine::Transform> _raycastHitPoint;
    Engine::Ref<Engine::Transform> _raycastDrawSourcePoint;
    Engine::Ref<Engine::Transform> _toolHolder;
    float _toolPositionSmoothTime = 0.1f;
    float _toolRotationSmoothTime = 0.1f;
    Engine::Ref<Engine::ParticleSystem> _goodFx;
    bool _running = false;
    Engine::Ref<Platform::Painting::PaintCanvas> _inkCanvas;
    Engine::Ref<Engine::MeshCollider> _inkCanvasCollider;
    Engine::Ref<SharpableObject> _sharpableObject;
    std::optional<PositionSmoother> _positionSmoother;
    Engine::Ref<RockBehaviour> _rock;
    // Straight above the tool's point on the gem.
    Engine::Ref<Engine::Transform> _offsetPivot;
    Engine::Vector3 _brushTargetPosition{0.0f, 0.0f, 0.0f};
    Engine::Vector3 _brushTargetRotation{0.0f, 0.0f, 0.0f};
    std::optional<PositionSmoother> _brushPositionSmoother;
    std::optional<RotationSmoother> _brushRotationSmoother;

    // Where the tool tilts to while the pointer is held off the gem.
    static constexpr Engine::Vector3 kToolAwayAngles{17.8f, -32.0f, -43.0f};

    // [0] the cut gem.
    void Init(const std::vector<Engine::Ref<Engine::GameObject>>& parameters) override;
    Engine::Routine StartStuff() override;
    void Update() override;

private:
    static Engine::Routine Run(Engine::Ref<SharpeningManager> self);
    void Polish();
    // A gem without cells, or without the marker, is polished from the start.
    bool Polished() const { return !_sharpableObject || _sharpableObject->Discovered(); }
};

} // namespace Tirvane::Sharpening
