#pragma once

#include "engine/core/Event.h"
#include "platform/console/ConsoleCommand.h"
#include "platform/console/ConsoleView.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Console {

// Our stand-in for the debug console package: commands registered by path, run by path, a command menu by path,
// a stack of sub-views and whether the console is open. The console window (ConsoleWindow) draws this state;
// who may open it is decided above. Every command run is recorded. Main thread only.
class DebugConsole {
public:
    // What the console keeps for each command.
    struct CommandRecord {
        std::shared_ptr<ConsoleCommand> command;
        // The console closes once the command has run.
        bool closeAfterExecution = true;
    };
    // One entry of a menu: a folder ("Data") or a command ("Data/Reset Data").
    struct MenuEntry {
        std::string name;
        std::string path;
        bool isCommand = false;
    };

    // The scene object that carries the console's open button.
    static constexpr const char* kOpenButtonObjectName = "Button Log";

    // Initialises the command's variables (InitDefaultVariableValue, then OnVariableValueLoaded). A path
    // registered again gets the new command and a new record (logged as a warning); a null command is ignored.
    static void Register(std::shared_ptr<ConsoleCommand> command);
    // Paths in the order they were first registered.
    static std::vector<std::string> Paths();
    static std::shared_ptr<ConsoleCommand> Find(std::string_view path);
    // Null when no command has that path.
    static CommandRecord* FindRecord(std::string_view path);
    // Executes the command of that path, then closes the console when its record says so; false, with a
    // warning, when there is none. What the command throws reaches the caller (the console stays as it is).
    static bool Run(std::string_view path);
    // The paths of the commands run, in order.
    static const std::vector<std::string>& Executed();

    // The entries directly under a folder ("" the top, "Vorbex/Monetization" a nested one), in registration
    // order; a folder is listed once, where its first command was registered.
    static std::vector<MenuEntry> MenuEntries(std::string_view folder);
    // The folder the menu shows ("" at the top).
    static const std::string& MenuFolder();
    static void OpenMenu(std::string folder);

    // Sub-views: the top one is shown in place of the menu. A null view is ignored.
    static void PushView(std::shared_ptr<ConsoleView> view);
    static std::shared_ptr<ConsoleView> TopView();
    static std::size_t ViewCount();
    // Pops the top sub-view; with none, the menu goes up one folder.
    static void Back();

    static bool IsOpen();
    static void Open();
    static void Close();

    // Raised whenever what the console shows changes: opened, closed, menu folder, sub-views.
    static Engine::Event<>& Changed();

    static void ResetForTests();
};

} // namespace Platform::Console
