#pragma once

#include "devtools/samples/LevelSampleController.h"
#include "engine/scene/Routine.h"

#include <cstdint>

// The staged level sample: a press lays out the whole of level LevelToSpawn, one piece a frame.
class StageLevelController : public LevelSampleController {
public:
    void GenerateLevel();

    std::int32_t LevelToSpawn = 0;

private:
    Engine::Routine SpawnLevel(std::int32_t level);
};
