#pragma once

#include "platform/console/ConsoleCommand.h"

// "Console/Hide Console": every console displayer announces false, then the console's parts are hidden.
class HideConsoleConsoleCommand : public Platform::Console::ConsoleCommand {
public:
    static constexpr const char* kPath = "Console/Hide Console";

    HideConsoleConsoleCommand() : ConsoleCommand(kPath) {}

    void InitDefaultVariableValue() override {}
    void Execute() override;
};
