/*
 * Announces false to the displayers at once, while the hiding is only queued and happens after
 * Execute has returned.
 */
#include "devtools/console/HideConsoleConsoleCommand.h"

#include "devtools/console/ConsoleDisplayer.h"
#include "devtools/console/InGameConsoleAutoSetup.h"
#include "engine/scene/Object.h"

void HideConsoleConsoleCommand::Execute() {
    for (const auto& displayer : Engine::Object::FindObjectsOfType<ConsoleDisplayer>()) {
        if (displayer != nullptr) displayer->Enable(false);
    }
    InGameConsoleAutoSetup::HideAllConsoleRelatedStuff();
}
