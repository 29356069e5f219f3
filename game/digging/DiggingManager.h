#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/MathTypes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/crafting/StoneManager.h"
#include "game/digging/BrushBehaviour.h"

#include <vector>

namespace Tirvane::Digging {

// The first station: the player digs the heaps with the pickaxe until a buried rock is uncovered; that rock
// rises, flashes and goes on to the cutting station.
class DiggingManager : public StoneManager {
public:
    DiggingManager() = default;
    DiggingManager(const DiggingManager&) = default;

    Engine::Ref<Engine::GameObject> DiscoveredObject;

    // Inactive heap templates, copied anew for every craft.
    std::vector<Engine::Ref<Engine::GameObject>> _dirts;
    float _dirtMass = 1.0f;
    float _dirtShrinkDuration = 0.5f;
    std::vector<Engine::Ref<Engine::GameObject>> _dirtInsts;
    Engine::Ref<Engine::Transform> _hitPoint;
    Engine::Ref<Engine::ParticleSystem> _digFx;
    Engine::Ref<Engine::ParticleSystem> _foundRockFx;
    float _showingDuration = 1.5f;
    float _smoothTime = 0.3f;
    float _showingHeight = 1.0f;
    Engine::Vector3 _targetGemPosition{0.0f, 0.0f, 0.0f};
    Engine::Vector3 _velocity{0.0f, 0.0f, 0.0f};
    bool _running = false;
    std::vector<Engine::Ref<Engine::GameObject>> _diggableObject;
    bool _showingDiscoveredGem = false;
    Engine::Ref<Engine::Animator> _pickaxeAnimator;
    Engine::Ref<BrushBehaviour> _brushBehaviour;
    Engine::Ref<Engine::Transform> _raycastOrigin;
    float _impulseForce = 1.0f;

    void Init(const std::vector<Engine::Ref<Engine::GameObject>>& parameters) override;
    Engine::Routine StartStuff() override;
    void Update() override;

    // Destroys the rocks that were not found.
    void CleanOther();
    // The first rock, in the order given to Init, that is uncovered; it becomes DiscoveredObject.
    bool AnyDiscovered();
    // Shrinks a dug block away, then destroys it.
    Engine::Routine DisposeDirt(Engine::Ref<Engine::GameObject> game_object);

private:
    static Engine::Routine Run(Engine::Ref<DiggingManager> self);
    static Engine::Routine Shrink(Engine::Ref<DiggingManager> self, Engine::Ref<Engine::GameObject> block);
    void Dig();
    void ThrowUp(const Engine::Ref<Engine::GameObject>& block);
};

} // namespace Tirvane::Digging
