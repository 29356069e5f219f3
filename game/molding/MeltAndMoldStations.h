#pragma once

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/crafting/RingGenerator.h"
#include "game/melting/MeltingManager.h"
#include "game/molding/MoldingManager.h"
#include "game/ringbook/RingOrderManager.h"
#include "game/upgrades/PhaseUpgradeManager.h"
#include "game/upgrades/UpgradeBttnBehaviour.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tirvane::Molding {

// The melting and moulding stations' part of the workshop scene: the metal buttons, and the shape buttons in a
// ring grid and a necklace grid, each list's buttons bound to its station and under an interface panel that tells
// the station when the pointer is over it; one ingot, lava look and pouring stream per metal, one mould per shape,
// the two bowls, the metal surface with its empty and full places, where a new ring or necklace appears and where it
// goes, the effects and the designer's timings. The stations are wired to each other, to the generator and to the
// order panel, which tells the moulding station the ordered jewel type.
struct MeltAndMoldStations {
    struct Values {
        float meltDuration = 2.0f;
        float moldDuration = 2.0f;
        float rockSmoothTime = 0.2f;
        float ringSmoothTime = 0.3f;
        float showingDuration = 1.0f;
    };

    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<Melting::MeltingManager> melting;
    Engine::Ref<MoldingManager> molding;
    // The interface panels whose pointer enter and exit the stations hear.
    Engine::Ref<Engine::GameObject> metalPanel;
    Engine::Ref<Engine::GameObject> shapePanel;
    std::vector<Engine::Ref<Upgrades::UpgradeBttnBehaviour>> metalButtons;
    std::vector<Engine::Ref<Upgrades::UpgradeBttnBehaviour>> shapeButtons;
    std::vector<std::shared_ptr<Engine::Material>> lavaMaterials;

    // One metal per milestone of `metals`, one shape per milestone of `shapes` (from 4 on necklaces).
    static MeltAndMoldStations Build(const Engine::Ref<Upgrades::PhaseUpgradeManager>& metals,
                                     const Engine::Ref<Upgrades::PhaseUpgradeManager>& shapes,
                                     const Engine::Ref<RingGenerator>& rings,
                                     const Engine::Ref<Ringbook::RingOrderManager>& orders, const Values& values);
    static MeltAndMoldStations Build(const Engine::Ref<Upgrades::PhaseUpgradeManager>& metals,
                                     const Engine::Ref<Upgrades::PhaseUpgradeManager>& shapes,
                                     const Engine::Ref<RingGenerator>& rings,
                                     const Engine::Ref<Ringbook::RingOrderManager>& orders) {
        return Build(metals, shapes, rings, orders, Values{});
    }
};

} // namespace Tirvane::Molding
