#pragma once

#include "engine/camera/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/crafting/CraftingTemplates.h"
#include "game/crafting/StoneCreationManager.h"
#include "game/cutting/CuttingScene.h"
#include "game/digging/DiggingScene.h"
#include "game/molding/MeltAndMoldStations.h"
#include "game/packaging/PackagingScene.h"
#include "game/serting/SertingScene.h"
#include "game/sharpening/SharpeningScene.h"
#include "game/workshop/WorkshopInputManager.h"
#include "game/workshop/WorkshopManager.h"

#include <map>
#include <string>

namespace Jewel::App {

// What the workshop scene is made of, for whoever drives it from outside (tests, a front end): the loop, its input
// manager, the main camera, the craft and the stations' own parts, and every home, store, sale and pop-up button by
// the name of its object.
struct WorkshopScene {
    Engine::Ref<Tirvane::Workshop::WorkshopManager> workshop;
    Engine::Ref<Tirvane::Workshop::WorkshopInputManager> input;
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Tirvane::StoneCreationManager> crafting;
    Tirvane::CraftingTemplates templates;
    Tirvane::Digging::DiggingScene digging;
    Tirvane::Cutting::CuttingScene cutting;
    Tirvane::Sharpening::SharpeningScene sharpening;
    Tirvane::Molding::MeltAndMoldStations meltAndMold;
    Tirvane::Serting::SertingScene serting;
    Tirvane::Packaging::PackagingScene packaging;
    std::map<std::string, Engine::Ref<Engine::Button>> buttons;

    // Presses the named button as the event system would; false when there is none or it took no press.
    bool Press(const std::string& name) const;
};

// The game scene: every component of the workshop with its references, designer values and animators. The
// analytics component comes first, since its wake starts the monetization services the others wait for. Called
// from the scene's builder, in the active scene.
WorkshopScene BuildWorkshop();

} // namespace Jewel::App
