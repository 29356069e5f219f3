#pragma once

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/settings/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/crafting/CraftingTemplates.h"
#include "game/crafting/RingGenerator.h"
#include "game/crafting/RockGenerator.h"
#include "game/ui/TooltipController.h"
#include "game/upgrades/UpgradeBttnBehaviour.h"
#include "platform/localisation/LocalisedText.h"
#include "tests/game/wallet/WorkshopFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace GameTests {

// What the crafting stations are tried on: the workshop fixture (saved data in memory, seeded random numbers,
// scripted input) with the game's named physics layers, a perspective main camera looking along +z from
// (0, 0, -10) at the origin, the pointer driven at world or screen points, and the loop stepped at 1/60 s.
class StationHarness : public WorkshopFixture {
protected:
    static constexpr double kStationFrame = 1.0 / 60.0;
    // From layer 8 on, after the engine's own.
    static inline const std::vector<std::string> kLayers = {"Dirt", "DirtRock", "RawRock", "Laser", "Ground", "CleanRock"};

    void SetUp() override {
        WorkshopFixture::SetUp();
        ResetStation();
        std::string layers = R"({"layers": [)";
        for (int i = 0; i < 8; ++i) layers += R"("",)";
        for (std::size_t i = 0; i < kLayers.size(); ++i) layers += (i ? ",\"" : "\"") + kLayers[i] + "\"";
        Engine::Resources::Put("PhysicsLayers", layers + "]}");

        auto cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
        camera = cameraObject->AddComponent<Engine::Camera>();
    }
    void TearDown() override {
        ResetStation();
        WorkshopFixture::TearDown();
    }

    static void ResetStation() {
        Engine::FrameLoop::ResetForTests();
        Engine::Physics::ResetForTests();
        Engine::LayerMask::ResetForTests();
    }

    static std::int32_t Layer(const std::string& name) { return Engine::LayerMask::NameToLayer(name); }
    static std::int32_t Mask(const std::string& name) { return 1 << Layer(name); }

    Engine::Vector2 ScreenPoint(const Engine::Vector3& world) const {
        const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // Each takes effect at the start of the next frame.
    void PressAt(const Engine::Vector3& world) const { Engine::Input::PressPointer(ScreenPoint(world)); }
    void MoveTo(const Engine::Vector3& world) const { Engine::Input::MovePointer(ScreenPoint(world)); }
    static void PressAtScreen(const Engine::Vector2& screen) { Engine::Input::PressPointer(screen); }
    static void MoveToScreen(const Engine::Vector2& screen) { Engine::Input::MovePointer(screen); }
    static void Release() { Engine::Input::ReleasePointer(); }
    // Down in the next frame, up in the one after.
    static void PressS() {
        Engine::Input::PressKey(Engine::KeyCode::S);
        Engine::Input::ReleaseKey(Engine::KeyCode::S);
    }

    static void StepFrame() { Engine::FrameLoop::Step(kStationFrame); }
    static void StepFrames(int count) {
        for (int i = 0; i < count; ++i) StepFrame();
    }
    // Steps until the routine has ended; false when it had not after `maxFrames`.
    static bool StepUntilDone(const Engine::Routine& routine, int maxFrames = 60 * 60) {
        for (int i = 0; i < maxFrames && !routine.IsDone(); ++i) StepFrame();
        return routine.IsDone();
    }
    // Starts the routine on `host`, then steps until it has ended.
    static bool RunToEnd(Engine::Behaviour& host, const Engine::Routine& routine, int maxFrames = 60 * 60) {
        host.StartCoroutine(routine);
        return StepUntilDone(routine, maxFrames);
    }

    // The cut choice's buttons, one per gem cut, in the cuts' unlock list (BuildWallet first).
    void AddCutButtons(int count) {
        for (int i = 0; i < count; ++i) {
            auto object = Engine::GameObject::Create("Cut button " + std::to_string(i));
            auto button = object->AddComponent<Tirvane::Upgrades::UpgradeBttnBehaviour>();
            button->_mainAnimator = object->AddComponent<Engine::Animator>();
            button->_priceFields = {object->AddComponent<Engine::Text>()};
            button->_bookIcon = Engine::GameObject::Create("Mark " + std::to_string(i));
            object->AddComponent<Engine::Toggle>()->SetIsOn(false);
            cuts->_upgradeBttns.push_back(button);
        }
    }

    // A station tip with its field and one mark per crafting phase.
    static Engine::Ref<Tirvane::Ui::TooltipController> MakeStationTip() {
        auto tip = Engine::GameObject::Create("Tip");
        auto tooltip = tip->AddComponent<Tirvane::Ui::TooltipController>();
        tooltip->_mainAnimator = tip->AddComponent<Engine::Animator>();
        tooltip->_tipField = tip->AddComponent<Platform::Localisation::LocalisedText>();
        for (int i = 0; i < 6; ++i) tooltip->_phases.push_back(Engine::GameObject::Create("Phase"));
        return tooltip;
    }

    // The two generators on one object, filled with the crafting templates.
    void BuildCrafting() {
        auto object = Engine::GameObject::Create("Generators");
        rockGenerator = object->AddComponent<Tirvane::RockGenerator>();
        ringGenerator = object->AddComponent<Tirvane::RingGenerator>();
        templates = Tirvane::CraftingTemplates::Build(*rockGenerator, *ringGenerator);
    }

    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Tirvane::RockGenerator> rockGenerator;
    Engine::Ref<Tirvane::RingGenerator> ringGenerator;
    Tirvane::CraftingTemplates templates;
};

} // namespace GameTests
