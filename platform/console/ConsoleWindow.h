#pragma once

#include "engine/core/Event.h"
#include "engine/log/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <deque>
#include <string>

namespace Platform::Console {

// The console drawn with engine widgets, as children of its object: "Console Window" (active while the console
// is open) holding the "Console Title" and "Console Log" texts, the "Console Back" and "Console Close" buttons
// and "Console Content": the top sub-view's page, or else the menu of the current folder, one button per entry
// named after it (a folder opens, a command without variables runs, one with variables opens its page).
// Redrawn whenever the console's state changes.
class ConsoleWindow : public Engine::Behaviour {
public:
    static constexpr std::size_t kLogLines = 100;

    void Awake() override;
    void OnDestroy() override;

    // The engine's main-thread lines since the window woke, the last kLogLines of them, one "[Type] message" a line.
    std::string LogText() const;

private:
    void Refresh();
    void BuildMenu(Engine::GameObject& content);
    void AddLogLine(const std::string& message, Engine::LogType type);

    Engine::Ref<Engine::GameObject> window_;
    Engine::Ref<Engine::GameObject> content_;
    Engine::Ref<Engine::Text> title_;
    Engine::Ref<Engine::Text> log_;
    std::deque<std::string> logLines_;
    Engine::SubscriptionToken changedToken_ = 0;
    Engine::SubscriptionToken logToken_ = 0;
};

} // namespace Platform::Console
