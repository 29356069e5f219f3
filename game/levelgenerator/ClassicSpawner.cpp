/*
 * Chains level pieces by remembering the last end point in previousEnd. SpawnPattern places a copy
 * there, or at zero when none is set, records it in the shared list and moves the end point on.
 * DespawnAll empties the list but leaves previousEnd alone; SetPreviousEndTransform changes where
 * the next piece starts.
 */
#include "game/levelgenerator/ClassicSpawner.h"

#include "engine/scene/Object.h"
#include "game/levelgenerator/LevelGeneratorBehaviour.h"

#include <mutex>
#include <utility>

namespace Vorbex::Services::GameTools::LevelGenerator {

Pattern ClassicSpawner::SpawnPattern(const Pattern& pattern) {
    {
        const std::lock_guard lock(currentPatternListLock);
        if (!currentPatternList) currentPatternList = std::make_unique<std::vector<Pattern>>();
    }
    Engine::Vector3 position = Engine::Vectors::Zero;
    Engine::Quaternion rotation = Engine::Rotations::Identity();
    if (previousEnd) {
        position = previousEnd->Position();
        rotation = previousEnd->Rotation();
    }
    Engine::Transform* parent = levelGeneratorInstance ? levelGeneratorInstance->GetTransform() : nullptr;
    Pattern copy = Engine::Object::Instantiate(pattern, position, rotation, parent);
    if (!copy) return nullptr;
    {
        const std::lock_guard lock(currentPatternListLock);
        currentPatternList->push_back(copy);
    }
    // A piece without an end point leaves the old one in place, so the next piece starts where
    // this one did.
    if (copy->EndPoint()) previousEnd = copy->EndPoint();
    // The hook runs last, when the piece is already listed and previousEnd updated.
    copy->AfterSpawn();
    return copy;
}

void ClassicSpawner::DespawnAll() {
    const std::lock_guard lock(currentPatternListLock);
    if (!currentPatternList) currentPatternList = std::make_unique<std::vector<Pattern>>();
    // By index: a hook may spawn a piece, which the list then holds until it is emptied below.
    for (std::size_t i = 0; i < currentPatternList->size(); ++i) {
        // Held by value because a spawn from the hook can grow the vector and invalidate a
        // reference into it.
        const Pattern piece = (*currentPatternList)[i];
        if (piece) piece->BeforeDespawn();
    }
    currentPatternList->clear();
}

void ClassicSpawner::SetPreviousEndTransform(Engine::Ref<Engine::Transform> newEndTransform) {
    previousEnd = std::move(newEndTransform);
}

} // namespace Vorbex::Services::GameTools::LevelGenerator
