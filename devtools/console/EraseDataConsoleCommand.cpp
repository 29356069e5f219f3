/*
 * Reloads the active scene through a short delayed sequence.
 */
#include "devtools/console/EraseDataConsoleCommand.h"

#include "engine/scene/SceneManager.h"
#include "foundation/sequence/Sequence.h"

void EraseDataConsoleCommand::Execute() { RestartApp(); }

void EraseDataConsoleCommand::RestartApp() {
    auto sequence = Vorbex::Services::DevTools::Sequence::Create();
    // The scene's name is read when the action runs, not when it is queued.
    sequence->AddFrameDelay(2).AddAction(
        [] { Engine::SceneManager::LoadScene(Engine::SceneManager::GetActiveScene().Name()); });
    sequence->Run();
}
