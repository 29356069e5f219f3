#pragma once

#include <string>
#include <utility>

namespace Platform::Console {

// A command of the in-game debug console, shown under its path ("Game/Unlock all": a menu, then the command).
class ConsoleCommand {
public:
    explicit ConsoleCommand(std::string path) : path_(std::move(path)) {}
    virtual ~ConsoleCommand() = default;
    ConsoleCommand(const ConsoleCommand&) = delete;
    ConsoleCommand& operator=(const ConsoleCommand&) = delete;

    const std::string& Path() const { return path_; }

    // Gives the command's variables their first values; called once, when the command is registered.
    virtual void InitDefaultVariableValue() = 0;
    // Run when the player picks the command.
    virtual void Execute() = 0;

private:
    std::string path_;
};

} // namespace Platform::Console
