#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/crafting/RockGenerator.h"

#include <memory>

namespace Tirvane {

// What a raw rock or a gem is: its material and cut, and the bodies that show its look.
class RockBehaviour : public Engine::Behaviour {
public:
    using RockMaterial = RockGenerator::RockMaterial;
    using GemType = RockGenerator::GemType;

    RockGenerator::GemType _gemType = RockGenerator::GemType::CUSHION;
    // Either may be empty.
    Engine::Ref<Engine::Transform> _rawRock;
    Engine::Ref<Engine::Transform> _stone;
    Engine::Ref<Engine::GameObject> _dotsLine;
    std::shared_ptr<Engine::Material> _cleanMat;
    std::shared_ptr<Engine::Material> _currentMaterial;
    std::shared_ptr<Engine::Material> _blinkMaterial;

    RockMaterial CurrentRockMaterial() const { return currentRockMaterial_; }
    void SetCurrentRockMaterial(RockMaterial value) { currentRockMaterial_ = value; }
    GemType CurrentGemType() const { return _gemType; }

    void SetMaterial(RockMaterial mat_name, std::shared_ptr<Engine::Material> material,
                     std::shared_ptr<Engine::Material> clean_material);
    // Flashes for three ends of frame, then shows `blink_to`. Run it on this component, so that destroying the
    // piece ends it.
    Engine::Routine BlinkRoutine(std::shared_ptr<Engine::Material> blink_to);
    // The polished look, reached through a flash.
    void SetCleanMat();
    void Blink();
    void ToggleDots(bool toggle);
    void SetBlinkMaterial(std::shared_ptr<Engine::Material> blink_material);

private:
    static Engine::Routine BlinkSteps(Engine::Ref<RockBehaviour> self, std::shared_ptr<Engine::Material> blink_to);
    // Both bodies, each when present.
    void Show(const std::shared_ptr<Engine::Material>& material) const;

    RockMaterial currentRockMaterial_ = RockMaterial::AMETHYST;
};

} // namespace Tirvane
