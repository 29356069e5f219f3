#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "foundation/random/Shuffler.h"
#include "game/crafting/RockGenerator.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tirvane {

// Runs the crafting stations one after the other and keeps the crafting progress.
class StoneCreationManager : public Engine::Behaviour {
public:
    using RockMaterial = RockGenerator::RockMaterial;

    static constexpr const char* kPlayerLevelKey = "PLAYER_LEVEL";
    static constexpr const char* kFirstConnectionKey = "IS_FIRST_CONNECTION_EVER";

    // x the fewest, y the most rocks put into the digging station.
    Engine::Vector2 _rockCount{3.0f, 5.0f};
    Engine::Ref<RockGenerator> _rockGenerator;
    bool _debugRockMaterial = false;
    RockMaterial _debugMaterial = RockMaterial::AMETHYST;
    std::vector<Engine::Ref<Engine::GameObject>> _currentStones;
    std::vector<Engine::Ref<Engine::Transform>> _diggingStoneAnchors;
    Vorbex::Tools::Extensions::Shuffler<Engine::Ref<Engine::Transform>> _diggingStoneAnchorsShuffler;

    // Crafts finished since the first launch; read from and written to the saved data each time.
    std::int32_t CurrentPlayerLevel() const;
    void SetCurrentPlayerLevel(std::int32_t value);
    // True until the first craft has finished.
    static bool IsFirstConnection();
    static void SetIsFirstConnection(bool value);

    // `count` rocks, all of the ordered material.
    std::vector<Engine::Ref<Engine::GameObject>> CreateNewSameRocks(RockMaterial current_order_rock_material,
                                                                    std::int32_t count);
    // Random regular materials.
    std::vector<Engine::Ref<Engine::GameObject>> CreateNewRocks();
    // One rock of the ordered material, the others random regular ones.
    std::vector<Engine::Ref<Engine::GameObject>> CreateNewRocks(RockMaterial current_order_rock_material);

    static void SetRockPositionAndRotation(Engine::Ref<Engine::GameObject>& rock, Engine::Ref<Engine::GameObject> inst,
                                           Engine::Transform& anchor);

private:
    // Between _rockCount.x and _rockCount.y.
    std::int32_t DrawRockCount() const;
    std::vector<Engine::Ref<Engine::GameObject>> CreateRocks(
        std::int32_t count, const std::function<Engine::Ref<Engine::GameObject>(std::int32_t index)>& make);
};

} // namespace Tirvane
