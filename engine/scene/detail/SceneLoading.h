#pragma once

namespace Engine::Detail {

// Performs the scene loads and unloads asked for before this frame (the frame loop's step 2).
void ProcessSceneOperations();
// Destroys every object of every scene, the kept one included, with their callbacks (quitting).
void TearDownAllScenes();

} // namespace Engine::Detail
