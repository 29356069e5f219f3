#include "game/crafting/StoneCreationManager.h"

#include "backend/save/DataSave.h"
#include "engine/math/Random.h"
#include "foundation/json/JSONNumberFormat.h"

#include <cmath>
#include <limits>
#include <utility>

namespace Tirvane {

using Vorbex::Services::CustomUserData::DataSave;

std::int32_t StoneCreationManager::CurrentPlayerLevel() const {
    return DataSave::Get<std::int32_t>(kPlayerLevelKey, 0);
}

void StoneCreationManager::SetCurrentPlayerLevel(std::int32_t value) {
    DataSave::Set<std::int32_t>(kPlayerLevelKey, value);
}

bool StoneCreationManager::IsFirstConnection() { return DataSave::Get<bool>(kFirstConnectionKey, true); }

void StoneCreationManager::SetIsFirstConnection(bool value) { DataSave::Set<bool>(kFirstConnectionKey, value); }

std::vector<Engine::Ref<Engine::GameObject>> StoneCreationManager::CreateNewSameRocks(
    RockMaterial current_order_rock_material, std::int32_t count) {
    return CreateRocks(count, [this, current_order_rock_material](std::int32_t) {
        return _rockGenerator->GetRockByMaterial(current_order_rock_material);
    });
}

std::vector<Engine::Ref<Engine::GameObject>> StoneCreationManager::CreateNewRocks() {
    return CreateRocks(DrawRockCount(), [this](std::int32_t) { return _rockGenerator->GetRandomCutableRock(); });
}

std::vector<Engine::Ref<Engine::GameObject>> StoneCreationManager::CreateNewRocks(
    RockMaterial current_order_rock_material) {
    return CreateRocks(DrawRockCount(), [this, current_order_rock_material](std::int32_t index) {
        return index == 0 ? _rockGenerator->GetRockByMaterial(current_order_rock_material)
                          : _rockGenerator->GetRandomCutableRock();
    });
}

void StoneCreationManager::SetRockPositionAndRotation(Engine::Ref<Engine::GameObject>& rock,
                                                      Engine::Ref<Engine::GameObject> inst, Engine::Transform& anchor) {
    rock = std::move(inst);
    rock->GetTransform()->SetPosition(anchor.Position());
    rock->GetTransform()->SetRotation(anchor.LocalRotation());
}

std::int32_t StoneCreationManager::DrawRockCount() const {
    const float top = _rockCount.y + 1.0f;
    float draw = Engine::Random::Range(_rockCount.x, top);
    // The engine's float range includes its end; reaching it exactly would give one rock more than y.
    if (draw >= top) draw = std::nextafter(top, -std::numeric_limits<float>::infinity());
    return Vorbex::Libs::JSON::SaturatingCast<std::int32_t>(draw);
}

std::vector<Engine::Ref<Engine::GameObject>> StoneCreationManager::CreateRocks(
    std::int32_t count, const std::function<Engine::Ref<Engine::GameObject>(std::int32_t index)>& make) {
    _diggingStoneAnchorsShuffler = Vorbex::Tools::Extensions::Shuffler<Engine::Ref<Engine::Transform>>(_diggingStoneAnchors);
    std::vector<Engine::Ref<Engine::GameObject>> rocks(static_cast<std::size_t>(std::max(count, 0)));
    for (std::int32_t i = 0; i < count; ++i) {
        // Drawn with the engine's numbers, so a seeded run lays the same rocks.
        Engine::Ref<Engine::Transform> anchor = _diggingStoneAnchorsShuffler.GetNext(&Engine::Random::Generator());
        anchor->SetEulerAngles(Engine::Vector3(0.0f, static_cast<float>(Engine::Random::Range(0, 359)), 0.0f));
        SetRockPositionAndRotation(rocks[static_cast<std::size_t>(i)], make(i), *anchor);
    }
    return rocks;
}

} // namespace Tirvane
