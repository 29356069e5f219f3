#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/crafting/CraftingTemplates.h"
#include "game/cutting/CuttingManager.h"

#include <vector>

namespace Tirvane::Cutting {

// Shows the cut buttons only while the station's interface is in "select": once the first cut has destroyed the
// other candidates, another choice would point at a destroyed one.
class CutButtonsVisibility : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Animator> _uiAnimator;
    Engine::Ref<Engine::GameObject> _buttons;
    void Update() override;
};

// The cutting station's part of the scene: the sliceable body of the raw-rock template, the protected spheres in
// every gem cut, the "Laser" surface, the cutter with its piece container, the station interface and the station.
struct CuttingScene {
    // Every gem cut's target volume, in the units of the body's mesh (a unit cube).
    static constexpr float kTargetVolume = 0.6f;
    static constexpr float kHearthRadius = 0.2f;

    Engine::Ref<CuttingManager> manager;
    Engine::Ref<MouseSlice> mouseSlice;
    Engine::Ref<Engine::Transform> rockAnchor;
    Engine::Ref<Engine::GameObject> laser;
    Engine::Ref<Engine::GameObject> cutButtons;
    std::vector<Engine::Ref<Engine::Button>> cutButtonList;
    Engine::Ref<Engine::Button> nextButton;

    // Adds to the templates before the first copy is made; `upgrades` are the gem cuts' unlock buttons.
    static CuttingScene Build(CraftingTemplates& templates, RockGenerator& rocks,
                              Engine::Ref<Upgrades::PhaseUpgradeManager> upgrades);
};

} // namespace Tirvane::Cutting
