#pragma once

#include "devtools/samples/LevelSampleController.h"

// The debug level sample: each press spawns the debug chooser's next piece.
class DebugLevelController : public LevelSampleController {
public:
    void GenerateLevel();
};
