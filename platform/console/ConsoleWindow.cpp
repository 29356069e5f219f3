/*
 * Draws the console's state as widgets and turns clicks into calls that change that state. Awake
 * builds the fixed frame once and subscribes; after that, a change made through DebugConsole
 * raises its event, and Refresh replaces the content with a new page or menu. Log lines take a
 * separate path: they enter a bounded queue, and only the log text is set again.
 */
#include "platform/console/ConsoleWindow.h"

#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "platform/console/CommandPageView.h"
#include "platform/console/DebugConsole.h"

#include <memory>
#include <utility>

namespace Platform::Console {
namespace {

Engine::Ref<Engine::Button> AddButton(Engine::GameObject& parent, const std::string& name) {
    const auto object = ConsoleView::AddChild(parent, name);
    object->AddComponent<Engine::Text>()->SetText(name);
    return object->AddComponent<Engine::Button>();
}

} // namespace

void ConsoleWindow::Awake() {
    window_ = ConsoleView::AddChild(*GetGameObject(), "Console Window");
    title_ = ConsoleView::AddChild(*window_, "Console Title")->AddComponent<Engine::Text>();
    AddButton(*window_, "Console Back")->OnClick().AddListener([] { DebugConsole::Back(); });
    AddButton(*window_, "Console Close")->OnClick().AddListener([] { DebugConsole::Close(); });
    log_ = ConsoleView::AddChild(*window_, "Console Log")->AddComponent<Engine::Text>();

    // Through a handle: the engine may free the window without OnDestroy (a reset of the whole world).
    const Engine::Ref<ConsoleWindow> self(this);
    changedToken_ = DebugConsole::Changed().Subscribe([self] {
        if (self != nullptr) self->Refresh();
    });
    logToken_ = Engine::Log::SubscribeMessageReceived(
        [self](const std::string& message, const std::string&, Engine::LogType type) {
            if (self != nullptr) self->AddLogLine(message, type);
        });
    // Draws the state as it is now, since the subscription reports later changes alone. It comes
    // after the title is made, because Refresh writes to it.
    Refresh();
}

void ConsoleWindow::OnDestroy() {
    DebugConsole::Changed().Unsubscribe(changedToken_);
    Engine::Log::UnsubscribeMessageReceived(logToken_);
}

std::string ConsoleWindow::LogText() const {
    std::string text;
    for (const auto& line : logLines_) text += line + "\n";
    return text;
}

void ConsoleWindow::AddLogLine(const std::string& message, Engine::LogType type) {
    logLines_.push_back("[" + std::string(Engine::ToString(type)) + "] " + message);
    // Drops the oldest line once the limit is passed: with 100 lines kept, the 101st pushes out
    // the first.
    if (logLines_.size() > kLogLines) logLines_.pop_front();
    if (log_ != nullptr) log_->SetText(LogText());
}

void ConsoleWindow::Refresh() {
    if (window_ == nullptr) return;
    // A closed console is only hidden; its content below is still rebuilt on each change.
    window_->SetActive(DebugConsole::IsOpen());
    // The old page goes at the end of the frame: one of its buttons may be the caller.
    if (content_ != nullptr) {
        // Hidden at once, because the destruction is deferred and the old page would otherwise be
        // active beside the new one for the rest of the frame.
        content_->SetActive(false);
        Engine::Object::Destroy(content_);
    }
    content_ = ConsoleView::AddChild(*window_, "Console Content");
    // The shared pointer keeps the view alive during Build, even if it is popped from the stack
    // meanwhile.
    if (const auto view = DebugConsole::TopView()) {
        title_->SetText(view->Title());
        view->Build(*content_);
    } else {
        title_->SetText(DebugConsole::MenuFolder());
        BuildMenu(*content_);
    }
}

void ConsoleWindow::BuildMenu(Engine::GameObject& content) {
    for (const auto& entry : DebugConsole::MenuEntries(DebugConsole::MenuFolder())) {
        // The entry is captured by copy, as the list it comes from ends with the loop while the
        // button lives on.
        AddButton(content, entry.name)->OnClick().AddListener([entry] {
            if (!entry.isCommand) {
                DebugConsole::OpenMenu(entry.path);
                return;
            }
            // Looked up at the click, so a command registered again under this path since the menu
            // was drawn is the one used. If none is found, Run logs the warning.
            const auto command = DebugConsole::Find(entry.path);
            if (command && !command->VariableNames().empty()) {
                DebugConsole::PushView(std::make_shared<CommandPageView>(command));
            } else {
                DebugConsole::Run(entry.path);
            }
        });
    }
}

} // namespace Platform::Console
