#pragma once

#include "platform/console/ConsoleCommand.h"
#include "platform/console/ConsoleView.h"

#include <memory>
#include <string>

namespace Platform::Console {

// A command's page: one text input per variable (an object named after it), holding its value, and the
// "Execute" button, which first applies what was typed (each changed variable is edited) and then runs the command.
class CommandPageView : public ConsoleView {
public:
    explicit CommandPageView(std::shared_ptr<ConsoleCommand> command) : command_(std::move(command)) {}

    std::string Title() const override { return command_->Path(); }
    void Build(Engine::GameObject& page) override;

private:
    std::shared_ptr<ConsoleCommand> command_;
};

} // namespace Platform::Console
