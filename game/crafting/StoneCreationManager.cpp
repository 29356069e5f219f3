/*
 * Runs one ring craft as a single coroutine that visits seven stations in a fixed order and hands
 * the result of each on: the rock found by digging becomes the cut gem, which is polished and
 * later passed on together with the moulded ring. After digging, cutting, melting and moulding,
 * the outcome is compared with the order and may earn a point. The rocks to dig through are laid
 * out first, with materials that depend on the saved level and the order. The level rises at the
 * end of a craft, so an interrupted one leaves it unchanged.
 */
#include "game/crafting/StoneCreationManager.h"

#include "backend/save/DataSave.h"
#include "engine/math/Random.h"
#include "foundation/json/JSONNumberFormat.h"
#include "game/analytics/AnalJewels.h"
#include "game/crafting/RockBehaviour.h"

#include <cmath>
#include <limits>
#include <utility>

namespace Tirvane {

using Vorbex::Services::CustomUserData::DataSave;

// Nothing saved yet reads as level 0, which CreateCraftRocks treats as the first craft.
std::int32_t StoneCreationManager::CurrentPlayerLevel() const {
    return DataSave::Get<std::int32_t>(kPlayerLevelKey, 0);
}

void StoneCreationManager::SetCurrentPlayerLevel(std::int32_t value) {
    DataSave::Set<std::int32_t>(kPlayerLevelKey, value);
}

bool StoneCreationManager::IsFirstConnection() { return DataSave::Get<bool>(kFirstConnectionKey, true); }

void StoneCreationManager::SetIsFirstConnection(bool value) { DataSave::Set<bool>(kFirstConnectionKey, value); }

// The callback ignores the rock's index, so every rock comes from the ordered material. A count of
// zero or less gives an empty list.
std::vector<Engine::Ref<Engine::GameObject>> StoneCreationManager::CreateNewSameRocks(
    RockMaterial current_order_rock_material, std::int32_t count) {
    return CreateRocks(count, [this, current_order_rock_material](std::int32_t) {
        return _rockGenerator->GetRockByMaterial(current_order_rock_material);
    });
}

std::vector<Engine::Ref<Engine::GameObject>> StoneCreationManager::CreateNewRocks() {
    return CreateRocks(DrawRockCount(), [this](std::int32_t) { return _rockGenerator->GetRandomCutableRock(); });
}

// Only index 0 is bound to the order, which is enough to make the craft winnable. Its place still
// varies, because CreateRocks hands out shuffled anchors.
std::vector<Engine::Ref<Engine::GameObject>> StoneCreationManager::CreateNewRocks(
    RockMaterial current_order_rock_material) {
    return CreateRocks(DrawRockCount(), [this, current_order_rock_material](std::int32_t index) {
        return index == 0 ? _rockGenerator->GetRockByMaterial(current_order_rock_material)
                          : _rockGenerator->GetRandomCutableRock();
    });
}

// Fills the caller's slot with the new rock and places it on the anchor. After the move `inst` no
// longer holds the rock, so the transform is reached through `rock`.
void StoneCreationManager::SetRockPositionAndRotation(Engine::Ref<Engine::GameObject>& rock,
                                                      Engine::Ref<Engine::GameObject> inst, Engine::Transform& anchor) {
    rock = std::move(inst);
    rock->GetTransform()->SetPosition(anchor.Position());
    rock->GetTransform()->SetRotation(anchor.LocalRotation());
}

Engine::Routine StoneCreationManager::CraftRing(bool is_vip_ring) {
    return Craft(Engine::Ref<StoneCreationManager>(this), is_vip_ring);
}

// Static, with the manager passed as a counted handle: the coroutine frame keeps its own copy of
// `self`, whereas a member coroutine would keep only a bare `this` across the waits.
Engine::Routine StoneCreationManager::Craft(Engine::Ref<StoneCreationManager> self, bool is_vip_ring) {
    // Handles, not references: each wait below spans frames.
    const Engine::Ref<Ringbook::RingOrderManager> orders = self->_ringOrderManager;
    self->crafting_ = true;
    self->currentOrderCompletion_ = 0;
    orders->Show();
    // Without an order the tip keeps what it showed.
    if (orders->CurrentOrder) self->_tooltipController->SetRingInfo(*orders->CurrentOrder);
    self->SetTools();
    AnalJewels::StartGame(self->CurrentPlayerLevel());

    self->_currentStones = self->CreateCraftRocks(is_vip_ring);

    self->_uiManager->StartCrafting();
    orders->SelectNextPhase();
    self->ToggleUi(kDigging, "idle", false);
    const Engine::Ref<StoneManager> digging = self->_stoneManagers[kDigging];
    digging->Init(self->_currentStones);
    // Digging is opened by hand instead of through RunStation because its camera move takes its
    // own smooth time.
    self->SetCameraAnchor(kDigging, kFirstStationSmoothTime);
    AnalJewels::StartGameplayPhase(kDigging);
    co_await digging->StartStuff();

    Engine::Ref<Engine::GameObject> found = self->_diggingManager->DiscoveredObject;
    const RockMaterial material = found->GetComponent<RockBehaviour>()->CurrentRockMaterial();
    bool matched = orders->CheckRockMaterial(material);
    self->AddPoint(matched);
    AnalJewels::EndGameplayPhase(matched);
    // The found rock and its material have been read by now; the other rocks are cleared only
    // after that.
    self->_diggingManager->CleanOther();
    orders->SelectNextPhase();
    self->ToggleUi(kCutting, "idle", true);
    // The found rock goes first, followed by what the generator offers for the same material.
    std::vector<Engine::Ref<Engine::GameObject>> cutting{found};
    for (auto& candidate : self->_rockGenerator->GetRocksByMaterials(material)) cutting.push_back(candidate);
    self->_stoneManagers[kCutting]->Init(cutting);
    co_await self->RunStation(kCutting);

    self->_stoneRoot = self->_cuttingManager->CuttedObject();
    matched = orders->CheckGemType(self->_stoneRoot->GetComponent<RockBehaviour>()->CurrentGemType());
    self->AddPoint(matched);
    AnalJewels::EndGameplayPhase(matched);
    orders->SelectNextPhase();
    self->ToggleUi(kPolishing, "idle", true);
    self->_stoneManagers[kPolishing]->Init({self->_stoneRoot});
    co_await self->RunStation(kPolishing);

    AnalJewels::EndGameplayPhase(true);
    // Five steps can earn a point: digging, cutting, polishing, melting and moulding. With two
    // mismatches a craft ends at 3; setting and packaging add nothing.
    orders->ValidateSharpeningPhase();
    // Polishing cannot go wrong: its point is always earned.
    self->AddPoint(true);
    orders->SelectNextPhase();
    self->ToggleUi(kMelting, "workshop_4", true);
    self->_stoneManagers[kMelting]->Init({self->_stoneRoot});
    // Moulding is prepared first: it pre-selects its shapes, and the metal picked while melting colours its lava.
    self->_stoneManagers[kMoulding]->Init({self->_stoneRoot});
    co_await self->RunStation(kMelting);

    matched = orders->CheckRingMaterial(self->_meltingManager->CurrentSelectedRingMaterial());
    self->AddPoint(matched);
    AnalJewels::EndGameplayPhase(matched);
    orders->SelectNextPhase();
    self->ToggleUi(kMoulding, "workshop_5", true);
    co_await self->RunStation(kMoulding);

    matched = orders->CheckRingShape(self->_moldingManager->CurrentSelectedRingShape());
    self->AddPoint(matched);
    AnalJewels::EndGameplayPhase(matched);
    // The packaging station drops the effects of the previous craft.
    self->_stoneManagers[kPackaging]->ResetManager();
    orders->SelectNextPhase();
    self->ToggleUi(kSetting, "idle", true);
    // The ring is asked for only here, once the moulding station has run to its end.
    self->_stoneManagers[kSetting]->Init({self->_stoneRoot, self->_moldingManager->Ring()});
    co_await self->RunStation(kSetting);

    AnalJewels::EndGameplayPhase(true);
    orders->SelectNextPhase();
    self->ToggleUi(kPackaging, "end", true);
    const Engine::Ref<StoneManager> packaging = self->_stoneManagers[kPackaging];
    packaging->Init({self->_stoneRoot, self->_moldingManager->Ring()});
    // Packaging has no gameplay phase of its own.
    self->SetCameraAnchor(kPackaging);
    co_await packaging->StartStuff();

    // Until this line CreatedRing still returns the jewel of the craft before.
    self->createdRing_ = self->_packagingManager->GetPackagedRing();
    // Raised after the last station, so CreateCraftRocks saw the number of crafts finished before
    // this one: 0, 1 and 2 for the first three.
    self->SetCurrentPlayerLevel(self->CurrentPlayerLevel() + 1);
    AnalJewels::EndGame(self->currentOrderCompletion_);
    self->_uiManager->ShowEndGame();
    self->ToggleUi(kDigging, "idle", false);
    self->crafting_ = false;
    if (IsFirstConnection()) SetIsFirstConnection(false);
}

// The first matching rule wins, so the early-level rule also overrides the VIP one: at level 1 a
// VIP craft gets a full draw of ordered rocks, at level 3 a single one.
std::vector<Engine::Ref<Engine::GameObject>> StoneCreationManager::CreateCraftRocks(bool is_vip_ring) {
    const Engine::Ref<Ringbook::RingOrderManager>& orders = _ringOrderManager;
    if (!orders->CurrentOrder) return CreateNewRocks();
    const RockMaterial ordered = orders->CurrentOrder->rockMaterial;
    // The first three crafts always find the ordered material.
    if (CurrentPlayerLevel() <= 2) return CreateNewSameRocks(ordered, DrawRockCount());
    if (is_vip_ring) return CreateNewSameRocks(ordered, 1);
    if (orders->OrderAvailable) return CreateNewRocks(ordered);
    return CreateNewRocks();
}

// Not a coroutine itself: the camera moves and the phase opens during the call, before the caller
// waits on the returned routine. Craft closes the phase with EndGameplayPhase once that wait is
// over, so each call needs one matching end.
Engine::Routine StoneCreationManager::RunStation(std::int32_t index) {
    SetCameraAnchor(index);
    AnalJewels::StartGameplayPhase(index);
    return _stoneManagers[static_cast<std::size_t>(index)]->StartStuff();
}

// The index is not checked; it must be a station index with an entry in _cameraAnchors.
void StoneCreationManager::SetCameraAnchor(std::int32_t index) {
    _cameraBehaviour->SetTarget(_cameraAnchors[static_cast<std::size_t>(index)]);
}

void StoneCreationManager::SetCameraAnchor(std::int32_t index, float smooth_time) {
    _cameraBehaviour->SetTarget(_cameraAnchors[static_cast<std::size_t>(index)], smooth_time);
}

// The background only steps forward from its current one, so `trigger_bg` is true just for the six
// moves between stations and false at the start and end of a craft.
void StoneCreationManager::ToggleUi(std::int32_t tuto_index, std::string_view fade_state_name, bool trigger_bg) {
    if (trigger_bg) _uiManager->ToggleNextBg();
    _uiManager->ShowTuto(tuto_index);
    _uiManager->CrossFade(fade_state_name, kUiFade);
}

// Runs at the start of each craft, so a no-ads purchase made since the last one shows its tools
// then. Exactly one of the two sets is active.
void StoneCreationManager::SetTools() {
    const bool golden = _adsController->AlreadyHaveNoAds();
    for (auto& tool : _regularTools) tool->SetActive(!golden);
    for (auto& tool : _goldenTools) tool->SetActive(golden);
}

std::int32_t StoneCreationManager::DrawRockCount() const {
    // One is added so that y itself can be drawn. With 3 and 5 the draw lies from 3 up to just
    // below 6, and 5.7 becomes 5 rocks; each of 3, 4 and 5 covers an equal span.
    const float top = _rockCount.y + 1.0f;
    float draw = Engine::Random::Range(_rockCount.x, top);
    // The engine's float range includes its end; reaching it exactly would give one rock more than y.
    if (draw >= top) draw = std::nextafter(top, -std::numeric_limits<float>::infinity());
    return Vorbex::Libs::JSON::SaturatingCast<std::int32_t>(draw);
}

// Builds a fresh shuffler for every layout, so anchors used by the previous craft are available
// again. `make` is called once per rock in index order and only during this call, which lets
// callers capture by `this`.
std::vector<Engine::Ref<Engine::GameObject>> StoneCreationManager::CreateRocks(
    std::int32_t count, const std::function<Engine::Ref<Engine::GameObject>(std::int32_t index)>& make) {
    _diggingStoneAnchorsShuffler = Vorbex::Tools::Extensions::Shuffler<Engine::Ref<Engine::Transform>>(_diggingStoneAnchors);
    std::vector<Engine::Ref<Engine::GameObject>> rocks(static_cast<std::size_t>(std::max(count, 0)));
    for (std::int32_t i = 0; i < count; ++i) {
        // Drawn with the engine's numbers, so a seeded run lays the same rocks.
        Engine::Ref<Engine::Transform> anchor = _diggingStoneAnchorsShuffler.GetNext(&Engine::Random::Generator());
        // The turn is written to the anchor first, because SetRockPositionAndRotation takes the
        // rock's rotation from there.
        anchor->SetEulerAngles(Engine::Vector3(0.0f, static_cast<float>(Engine::Random::Range(0, 359)), 0.0f));
        SetRockPositionAndRotation(rocks[static_cast<std::size_t>(i)], make(i), *anchor);
    }
    return rocks;
}

} // namespace Tirvane
