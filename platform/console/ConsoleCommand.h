#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Console {

// A command of the in-game debug console, shown under its path ("Game/Unlock all": a menu, then the command).
// Its text variables are fields of the command, shown and edited on the command's page.
class ConsoleCommand {
public:
    explicit ConsoleCommand(std::string path) : path_(std::move(path)) {}
    virtual ~ConsoleCommand() = default;
    ConsoleCommand(const ConsoleCommand&) = delete;
    ConsoleCommand& operator=(const ConsoleCommand&) = delete;

    const std::string& Path() const { return path_; }

    // Gives the command's variables their first values; called once, when the command is registered.
    virtual void InitDefaultVariableValue() = 0;
    // Called right after InitDefaultVariableValue: the console keeps no values between launches, so the loaded
    // values are the defaults.
    virtual void OnVariableValueLoaded() {}
    // Run when the player picks the command.
    virtual void Execute() = 0;
    // Called after a variable was edited on the command's page.
    virtual void OnValueChanged(const std::string& varName) { static_cast<void>(varName); }

    // The variables' names, in declaration order.
    std::vector<std::string> VariableNames() const;
    std::optional<std::string> GetVariable(std::string_view name) const;
    // An edit on the page: sets the variable, then OnValueChanged. False for a name the command does not have.
    bool SetVariable(std::string_view name, std::string value);

protected:
    // Shows `value`, a field of this command, as a text variable; declared from the constructor.
    void DeclareVariable(std::string name, std::string& value) { variables_.emplace_back(std::move(name), &value); }

private:
    std::string* FindVariable(std::string_view name) const;

    std::string path_;
    std::vector<std::pair<std::string, std::string*>> variables_;
};

} // namespace Platform::Console
