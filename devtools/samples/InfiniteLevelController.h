#pragma once

#include "devtools/samples/LevelSampleController.h"

#include <cstdint>

// The endless level sample: each press spawns a piece for ScoreToSpawn, then raises it by 10.
class InfiniteLevelController : public LevelSampleController {
public:
    void GenerateLevel();

    std::int32_t ScoreToSpawn = 0;
};
