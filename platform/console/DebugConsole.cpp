#include "platform/console/DebugConsole.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <utility>

namespace Platform::Console {
namespace {

struct State {
    std::vector<std::shared_ptr<ConsoleCommand>> commands;
    std::vector<std::string> executed;
    bool open = false;
};

State& GetState() {
    static State state;
    return state;
}

} // namespace

void DebugConsole::Register(std::shared_ptr<ConsoleCommand> command) {
    if (!command) return;
    command->InitDefaultVariableValue();
    auto& commands = GetState().commands;
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&command](const auto& known) { return known->Path() == command->Path(); });
    if (found != commands.end()) {
        Engine::Log::Warning("Console command '" + command->Path() + "' registered again: the new one replaces it");
        *found = std::move(command);
        return;
    }
    commands.push_back(std::move(command));
}

std::vector<std::string> DebugConsole::Paths() {
    std::vector<std::string> paths;
    for (const auto& command : GetState().commands) paths.push_back(command->Path());
    return paths;
}

std::shared_ptr<ConsoleCommand> DebugConsole::Find(std::string_view path) {
    const auto& commands = GetState().commands;
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [path](const auto& command) { return command->Path() == path; });
    return found == commands.end() ? nullptr : *found;
}

bool DebugConsole::Run(std::string_view path) {
    // Held here: the command may unregister everything while it runs.
    const std::shared_ptr<ConsoleCommand> command = Find(path);
    if (!command) {
        Engine::Log::Warning("No console command at '" + std::string(path) + "'");
        return false;
    }
    GetState().executed.emplace_back(path);
    command->Execute();
    return true;
}

const std::vector<std::string>& DebugConsole::Executed() { return GetState().executed; }

bool DebugConsole::IsOpen() { return GetState().open; }
void DebugConsole::Open() { GetState().open = true; }
void DebugConsole::Close() { GetState().open = false; }

void DebugConsole::ResetForTests() { GetState() = State{}; }

} // namespace Platform::Console
