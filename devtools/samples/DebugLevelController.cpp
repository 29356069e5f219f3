/*
 * Asks the inherited generator for a piece without passing any parameters.
 */
#include "devtools/samples/DebugLevelController.h"

void DebugLevelController::GenerateLevel() { generator->Spawn({}); }
