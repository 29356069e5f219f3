#pragma once

#include "platform/console/ConsoleCommand.h"

#include <string>

// "Data/Reset Data": the active scene loaded afresh, its components reading the saved state again. No saved
// data is touched.
class EraseDataConsoleCommand : public Platform::Console::ConsoleCommand {
public:
    static constexpr const char* kPath = "Data/Reset Data";

    EraseDataConsoleCommand() : ConsoleCommand(kPath) {}

    void InitDefaultVariableValue() override {}
    void OnVariableValueLoaded() override {}
    void Execute() override;
    void OnValueChanged(const std::string&) override {}

    // Two frames from now, a plain load of the scene active then, by its name. Returns at once.
    static void RestartApp();
};
