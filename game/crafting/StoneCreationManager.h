#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "foundation/random/Shuffler.h"
#include "game/ads/AdsController.h"
#include "game/crafting/RockGenerator.h"
#include "game/crafting/StoneManager.h"
#include "game/cutting/CuttingManager.h"
#include "game/digging/DiggingManager.h"
#include "game/melting/MeltingManager.h"
#include "game/molding/MoldingManager.h"
#include "game/packaging/PackagingManager.h"
#include "game/ringbook/RingOrderManager.h"
#include "game/ui/TooltipController.h"
#include "game/ui/UiManager.h"
#include "game/workshop/CameraBehaviour.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tirvane {

// Runs the crafting stations one after the other and keeps the crafting progress.
class StoneCreationManager : public Engine::Behaviour {
public:
    using RockMaterial = RockGenerator::RockMaterial;

    static constexpr const char* kPlayerLevelKey = "PLAYER_LEVEL";
    static constexpr const char* kFirstConnectionKey = "IS_FIRST_CONNECTION_EVER";

    // Station indices in _stoneManagers and _cameraAnchors.
    static constexpr std::int32_t kDigging = 0;
    static constexpr std::int32_t kCutting = 1;
    static constexpr std::int32_t kPolishing = 2;
    static constexpr std::int32_t kMelting = 3;
    static constexpr std::int32_t kMoulding = 4;
    static constexpr std::int32_t kSetting = 5;
    static constexpr std::int32_t kPackaging = 6;
    static constexpr std::int32_t kStationCount = 7;
    // Camera glide to the digging station, and every interface cross-fade of a craft.
    static constexpr float kFirstStationSmoothTime = 0.1f;
    static constexpr float kUiFade = 0.1f;

    Engine::Ref<Ui::UiManager> _uiManager;
    Engine::Ref<Ui::TooltipController> _tooltipController;
    // x the fewest, y the most rocks put into the digging station.
    Engine::Vector2 _rockCount{3.0f, 5.0f};
    Engine::Ref<RockGenerator> _rockGenerator;
    bool _debugRockMaterial = false;
    RockMaterial _debugMaterial = RockMaterial::AMETHYST;
    std::vector<Engine::Ref<Engine::GameObject>> _currentStones;
    // The cut gem, from the end of the cutting station on.
    Engine::Ref<Engine::GameObject> _stoneRoot;
    // The seven stations in craft order: digging, cutting, polishing, melting, moulding, setting, packaging.
    std::vector<Engine::Ref<StoneManager>> _stoneManagers;
    Engine::Ref<Digging::DiggingManager> _diggingManager;
    Engine::Ref<Cutting::CuttingManager> _cuttingManager;
    Engine::Ref<Melting::MeltingManager> _meltingManager;
    Engine::Ref<Molding::MoldingManager> _moldingManager;
    Engine::Ref<Packaging::PackagingManager> _packagingManager;
    Engine::Ref<Ringbook::RingOrderManager> _ringOrderManager;
    Engine::Ref<AdsController> _adsController;
    // The no-ads purchase swaps the plain tools for the golden ones.
    std::vector<Engine::Ref<Engine::GameObject>> _regularTools;
    std::vector<Engine::Ref<Engine::GameObject>> _goldenTools;
    Engine::Ref<WorkshopCamera::CameraBehaviour> _cameraBehaviour;
    // One per station index.
    std::vector<Engine::Ref<Engine::Transform>> _cameraAnchors;
    std::vector<Engine::Ref<Engine::Transform>> _diggingStoneAnchors;
    Engine::Ref<Engine::Transform> _cameraTarget;
    Engine::Vector3 _positionVelocity{0.0f, 0.0f, 0.0f};
    Engine::Vector3 _rotationVelocity{0.0f, 0.0f, 0.0f};
    Vorbex::Tools::Extensions::Shuffler<Engine::Ref<Engine::Transform>> _diggingStoneAnchorsShuffler;

    // True while a craft runs.
    bool Crafting() const { return crafting_; }
    // Points of the current craft: 0 at its start, 1 to 5 at its end.
    std::int32_t CurrentOrderCompletion() const { return currentOrderCompletion_; }
    // The boxed jewel of the last craft.
    Engine::Ref<Engine::GameObject> CreatedRing() const { return createdRing_; }

    // One craft through the seven stations; afterwards CreatedRing and CurrentOrderCompletion hold its result.
    Engine::Routine CraftRing(bool is_vip_ring);

    void SetCameraAnchor(std::int32_t index);
    void SetCameraAnchor(std::int32_t index, float smooth_time);
    void ToggleUi(std::int32_t tuto_index, std::string_view fade_state_name, bool trigger_bg);
    void SetTools();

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
    static Engine::Routine Craft(Engine::Ref<StoneCreationManager> self, bool is_vip_ring);
    // The rocks of a craft, by the saved level and the order.
    std::vector<Engine::Ref<Engine::GameObject>> CreateCraftRocks(bool is_vip_ring);
    // Moves the camera and opens the station's gameplay phase; the craft waits for the routine returned.
    Engine::Routine RunStation(std::int32_t index);
    void AddPoint(bool matched) { currentOrderCompletion_ += matched ? 1 : 0; }

    bool crafting_ = false;
    std::int32_t currentOrderCompletion_ = 0;
    Engine::Ref<Engine::GameObject> createdRing_;

    // Between _rockCount.x and _rockCount.y.
    std::int32_t DrawRockCount() const;
    std::vector<Engine::Ref<Engine::GameObject>> CreateRocks(
        std::int32_t count, const std::function<Engine::Ref<Engine::GameObject>(std::int32_t index)>& make);
};

} // namespace Tirvane
