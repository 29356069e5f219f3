#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/SerializableEvent.h"

#include <memory>
#include <string>

// Tells the scene whether the debug console may be offered to the player, and opens it for those who may.
class ConsoleDisplayer : public Engine::Behaviour {
public:
    // Bound in the scene (what it shows or hides is the scene's choice); null leaves the verdicts unheard.
    std::shared_ptr<Engine::SerializableEvent<bool>> OnActivateConsoleEvent;

    // Announces the verdict for the unknown player (the empty id).
    void Awake() override;

    // Announces the verdict for that player, who from then on is the one OpenConsole asks about.
    void OnUserLoggedIn(const std::string& userId);
    // Shows the console when the last announced player may see it; otherwise logs a warning and leaves it closed.
    void OpenConsole();
    // Raises OnActivateConsoleEvent with `b` when it is set.
    void Enable(bool b);
    // The staff check.
    virtual bool IsUserAllowed(const std::string& userId);

private:
    std::string userId_;
};
