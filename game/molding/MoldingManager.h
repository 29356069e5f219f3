#pragma once

#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/crafting/RingGenerator.h"
#include "game/crafting/StoneManager.h"
#include "game/ringbook/IJewelTypeSelector.h"
#include "game/ringbook/RingOrderManager.h"
#include "game/upgrades/PhaseUpgradeManager.h"
#include "game/visuals/PositionSmoother.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Tirvane::Melting {
class MeltingManager;
}

namespace Tirvane::Molding {

// Picks the jewel's shape and pours the melted metal into its mould while the pointer is held down off the shape
// buttons; the full mould gives the setting.
class MoldingManager : public StoneManager, public Ringbook::IJewelTypeSelector {
public:
    static constexpr const char* kMoldState = "RingMold";

    // Empty before the first moulding.
    Engine::Ref<Engine::GameObject> Ring() const { return ring_; }

    Engine::Ref<Upgrades::PhaseUpgradeManager> _moldingShapePhaseUpgradeManager;
    Engine::Ref<Melting::MeltingManager> _meltingManager;
    Engine::Ref<RingGenerator> _ringGenerator;
    Engine::Ref<Ringbook::RingOrderManager> _ringOrderManager;
    Engine::Ref<Engine::Transform> _rockAnchor;
    float _rockSmoothTime = 0.2f;
    float _ringSmoothTime = 0.3f;
    Engine::Ref<Engine::Transform> _moltedMetal;
    // [0] empty, [1] full (local positions).
    std::vector<Engine::Ref<Engine::Transform>> _moltedMetalAnchors;
    float _duration = 2.0f;
    // [0] where a new setting appears, [1] where it goes.
    std::vector<Engine::Ref<Engine::Transform>> _ringAnchors;
    std::vector<Engine::Ref<Engine::Transform>> _necklaceAnchors;
    float _showingDuration = 1.0f;
    Engine::Ref<Engine::Animator> _bowlAnimator;
    Engine::Ref<Engine::ParticleSystem> _ringMoldedFx;
    Engine::Ref<Engine::ParticleSystem> _smokeFx;
    Engine::Ref<Engine::ParticleSystem> _successFx;
    Engine::Ref<Engine::MeshRenderer> _bowlMeshRenderer;
    Engine::Ref<Engine::MeshRenderer> _planeMeshRenderer;
    // One per metal number.
    std::vector<std::shared_ptr<Engine::Material>> _lavaMaterials;
    // One per jewel shape number.
    std::vector<Engine::Ref<Engine::GameObject>> _molds;
    // One pouring stream per metal number.
    std::vector<Engine::Ref<Engine::ParticleSystem>> _poorLavaFxs;
    // [0] ring-shape buttons, [1] necklace-shape buttons.
    std::vector<Engine::Ref<Engine::CanvasGroup>> _mountGrids;
    float _currentRatio = 0.0f;
    bool _running = false;
    bool _molded = false;
    float _elapsed = 0.0f;
    std::optional<PositionSmoother> _rockPositionSmoother;
    std::optional<PositionSmoother> _ringPositionSmoother;
    Engine::Ref<Engine::GameObject> _rock;
    Engine::Ref<Engine::ParticleSystem> _pourLavaFx;
    const std::vector<Engine::Ref<Engine::Transform>>* _currentRingAnchors = nullptr;

    std::int32_t CurrentSelectedRingShape() const { return currentSelectedRingShape_; }

    bool _overUi = false;
    bool _pushed = false;

    void Init(const std::vector<Engine::Ref<Engine::GameObject>>& parameters) override;
    Engine::Routine StartStuff() override;
    void SelectRingShape(std::int32_t index);
    void SelectJewelType(RingGenerator::JewelType jewel_type) override;
    void SelectRingMaterial(std::int32_t index);
    Engine::Ref<Engine::GameObject> GetInst(RockGenerator::GemType gem_type) const;
    // Throws ArgumentOutOfRangeError naming "jewel_type" for a value that is no jewel type.
    void SetRingAnchors(RingGenerator::JewelType jewel_type);
    void OnEnterUi();
    void OnExitUi();

    void Update() override;

private:
    void StopStreams() const;

    Engine::Ref<Engine::GameObject> ring_;
    std::int32_t currentSelectedRingShape_ = 0;
};

} // namespace Tirvane::Molding
