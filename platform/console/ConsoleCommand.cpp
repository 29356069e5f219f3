/*
 * Reads and writes a command's text variables through the name and pointer pairs it declared. Both
 * directions go through FindVariable, so the command's own fields hold the values and no second
 * copy is kept here.
 */
#include "platform/console/ConsoleCommand.h"

namespace Platform::Console {

std::vector<std::string> ConsoleCommand::VariableNames() const {
    std::vector<std::string> names;
    for (const auto& variable : variables_) names.push_back(variable.first);
    return names;
}

std::string* ConsoleCommand::FindVariable(std::string_view name) const {
    for (const auto& variable : variables_) {
        if (variable.first == name) return variable.second;
    }
    return nullptr;
}

std::optional<std::string> ConsoleCommand::GetVariable(std::string_view name) const {
    const std::string* value = FindVariable(name);
    if (!value) return std::nullopt;
    return *value;
}

bool ConsoleCommand::SetVariable(std::string_view name, std::string value) {
    std::string* variable = FindVariable(name);
    if (!variable) return false;
    *variable = std::move(value);
    // Called after the assignment, so the hook already finds the new value in the command's field.
    OnValueChanged(std::string(name));
    return true;
}

} // namespace Platform::Console
