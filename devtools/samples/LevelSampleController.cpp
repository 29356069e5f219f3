/*
 * Anchors the spawner's chain of pieces at beginTransform, at the start and again after
 * DespawnAll, because the previous end point would otherwise belong to a piece that is gone.
 */
#include "devtools/samples/LevelSampleController.h"

#include "foundation/errors/NullReferenceError.h"
#include "game/levelgenerator/ClassicSpawner.h"

namespace {
using Vorbex::Services::GameTools::LevelGenerator::ClassicSpawner;
} // namespace

void LevelSampleController::Start() { ResetEndPoint(); }

void LevelSampleController::DespawnAll() {
    const auto spawner = generator->GetSpawner();
    if (!spawner) throw NullReferenceError();
    spawner->DespawnAll();
    ResetEndPoint();
}

void LevelSampleController::ResetEndPoint() {
    const auto spawner = generator->GetSpawner<ClassicSpawner>();
    // Without a ClassicSpawner there is no end point to set, so Start and DespawnAll throw too.
    if (!spawner) throw NullReferenceError();
    spawner->SetPreviousEndTransform(beginTransform);
}
