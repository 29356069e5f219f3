/*
 * Declares the melting station, whose state is shared by a routine and the frame update. Init
 * receives the gem, StartStuff begins a run, and Update carries it on while _running is set. The
 * interface reports the pointer through OnEnterUi and OnExitUi, and a metal choice goes through
 * SelectRingMaterial, which passes it on to the moulding station.
 */
#pragma once

#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/crafting/StoneManager.h"
#include "game/upgrades/PhaseUpgradeManager.h"
#include "game/visuals/PositionSmoother.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Tirvane::Molding {
// Declared only, which is enough for the reference below; the moulding station refers back to this
// one.
class MoldingManager;
}

namespace Tirvane::Melting {

// Picks the jewel's metal and melts the ingots while the pointer is held down off the metal buttons.
class MeltingManager : public StoneManager {
public:
    static constexpr const char* kMeltState = "RingMelt";

    Engine::Ref<Molding::MoldingManager> _moldingManager;
    Engine::Ref<Upgrades::PhaseUpgradeManager> _moldingColorPhaseUpgradeManager;
    float _rockSmoothTime = 0.2f;
    Engine::Ref<Engine::Transform> _rockAnchor;
    float _duration = 2.0f;
    Engine::Ref<Engine::Animator> _bowlAnimator;
    // One per metal number.
    std::vector<Engine::Ref<Engine::GameObject>> _ingotsSceneObjects;
    Engine::Ref<Engine::ParticleSystem> _goodFx;
    float _currentRatio = 0.0f;
    bool _running = false;
    // Empty until StartStuff, because it is built from the transform of the gem that Init
    // receives.
    std::optional<PositionSmoother> _rockPositionSmoother;
    Engine::Ref<Engine::GameObject> _rock;
    bool _overUi = false;
    bool _pushed = false;
    bool _molded = false;
    float _elapsed = 0.0f;

    // Kept from one craft to the next.
    std::int32_t CurrentSelectedRingMaterial() const { return currentSelectedRingMaterial_; }

    void Init(const std::vector<Engine::Ref<Engine::GameObject>>& parameters) override;
    Engine::Routine StartStuff() override;
    void SelectRingMaterial(std::int32_t index);
    void OnEnterUi();
    void OnExitUi();

    void Update() override;

private:
    std::int32_t currentSelectedRingMaterial_ = 0;
};

} // namespace Tirvane::Melting
