#pragma once

#include "platform/console/ConsoleCommand.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Console {

// Our stand-in for the debug console package: commands registered by path, run by path, and whether the console
// is open. Who may open it is decided above. Every command run is recorded. Main thread only.
class DebugConsole {
public:
    // Initialises the command's variables. A path registered again gets the new command (logged as a warning);
    // a null command is ignored.
    static void Register(std::shared_ptr<ConsoleCommand> command);
    // Paths in the order they were first registered.
    static std::vector<std::string> Paths();
    static std::shared_ptr<ConsoleCommand> Find(std::string_view path);
    // Executes the command of that path; false, with a warning, when there is none. What the command throws
    // reaches the caller.
    static bool Run(std::string_view path);
    // The paths of the commands run, in order.
    static const std::vector<std::string>& Executed();

    static bool IsOpen();
    static void Open();
    static void Close();

    static void ResetForTests();
};

} // namespace Platform::Console
