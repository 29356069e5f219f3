/*
 * A station that overrides nothing accepts any input, finishes without waiting and resets nothing.
 */
#include "game/crafting/StoneManager.h"

namespace Tirvane {

void StoneManager::Init(const std::vector<Engine::Ref<Engine::GameObject>>& /*parameters*/) {}

Engine::Routine StoneManager::StartStuff() { co_return; }

void StoneManager::ResetManager() {}

} // namespace Tirvane
