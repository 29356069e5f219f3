/*
 * Lays out a command's page as one labelled input per variable and an Execute button, whose press
 * writes edited texts back and then runs the command by its path.
 */
#include "platform/console/CommandPageView.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/console/DebugConsole.h"

#include <utility>
#include <vector>

namespace Platform::Console {

void CommandPageView::Build(Engine::GameObject& page) {
    std::vector<std::pair<std::string, Engine::Ref<Engine::InputField>>> inputs;
    for (const auto& name : command_->VariableNames()) {
        const auto row = AddChild(page, name);
        row->AddComponent<Engine::Text>()->SetText(name);
        const auto input = row->AddComponent<Engine::InputField>();
        input->SetText(command_->GetVariable(name).value_or(std::string()));
        inputs.emplace_back(name, input);
    }
    const auto execute = AddChild(page, "Execute");
    execute->AddComponent<Engine::Text>()->SetText("Execute");
    // The listener holds its own copy of the list, as the local one is gone when the button is
    // pressed.
    execute->AddComponent<Engine::Button>()->OnClick().AddListener([command = command_, inputs] {
        for (const auto& [name, input] : inputs) {
            if (input == nullptr) continue;
            // Unchanged texts are not set again. A variable without a value differs even from an
            // empty field, so it is set.
            if (input->GetText() != command->GetVariable(name)) command->SetVariable(name, input->GetText());
        }
        // Runs after the loop so that the command sees the new values.
        DebugConsole::Run(command->Path());
    });
}

} // namespace Platform::Console
