/*
 * The score rises after the spawn, so from the default the presses send 0, 10, 20.
 */
#include "devtools/samples/InfiniteLevelController.h"

void InfiniteLevelController::GenerateLevel() {
    generator->Spawn({{"score", ScoreToSpawn}});
    ScoreToSpawn += 10;
}
