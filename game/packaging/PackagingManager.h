#pragma once

#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/crafting/RingGenerator.h"
#include "game/crafting/StoneManager.h"
#include "game/ringbook/RingOrderManager.h"
#include "game/vip/VipManager.h"
#include "game/visuals/PositionSmoother.h"
#include "game/visuals/RotationSmoother.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Tirvane::Packaging {

// The last station: the finished jewel glides to the stand, its box opens under it and the effects burst.
class PackagingManager : public StoneManager {
public:
    PackagingManager() = default;
    PackagingManager(const PackagingManager&) = default;

    Engine::Ref<Ringbook::RingOrderManager> _ringOrderManager;
    Engine::Ref<Vip::VipManager> _vipManager;
    float _ringPositionSmoothTime = 0.3f;
    float _ringRotationSmoothTime = 0.3f;
    // [0] ring, [1] necklace, for each of the four.
    std::vector<Engine::Ref<Engine::Transform>> _ringAnchorTargets;
    std::vector<Engine::Ref<Engine::Transform>> _boxAnchorTargets;
    std::vector<Engine::Ref<Engine::GameObject>> _boxTemplates;
    std::vector<Engine::Ref<Engine::GameObject>> _vipBoxTemplates;
    float _timeBeforeBoomFxs = 0.5f;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _regularBoomFxs;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _vipBoomFxs;
    float _timeToShow = 1.5f;
    Engine::Ref<Engine::Transform> _ringAnchorTarget;
    Engine::Ref<Engine::Transform> _boxAnchorTarget;
    // The set chosen for this craft; empty before the first.
    std::vector<Engine::Ref<Engine::ParticleSystem>> _boomFxs;
    std::optional<PositionSmoother> _ringPositionSmoother;
    std::optional<RotationSmoother> _ringRotationSmoother;
    bool _running = false;
    Engine::Ref<Engine::Animator> _mainAnimator;
    static std::int32_t BlingTrigger;
    Engine::Ref<Engine::GameObject> _currentRing;
    Engine::Ref<Engine::GameObject> _currentBox;

    // [0] the gem, [1] the setting, as the setting station left them.
    void Init(const std::vector<Engine::Ref<Engine::GameObject>>& parameters) override;
    Engine::Routine StartStuff() override;
    void ResetManager() override;
    void Update() override;

    // The jewel's root, now holding its box too.
    Engine::Ref<Engine::GameObject> GetPackagedRing();
    Engine::Ref<Engine::GameObject> GetBox(Engine::Transform* parent, RingGenerator::JewelType jewel_type) const;
    Engine::Ref<Engine::GameObject> GetTemplateByType(bool is_vip, RingGenerator::JewelType jewel_type) const;

private:
    static Engine::Routine Run(Engine::Ref<PackagingManager> self);
};

} // namespace Tirvane::Packaging
