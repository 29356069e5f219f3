#include "devtools/console/ConsoleDisplayer.h"

#include "engine/log/Log.h"
#include "monetization/staff/VorbexerChecker.h"
#include "platform/console/DebugConsole.h"

void ConsoleDisplayer::Awake() {
    userId_.clear();
    Enable(IsUserAllowed(userId_));
}

void ConsoleDisplayer::OnUserLoggedIn(const std::string& userId) {
    userId_ = userId;
    Enable(IsUserAllowed(userId));
}

void ConsoleDisplayer::OpenConsole() {
    // The open button may still be on screen for a player the staff check refused: the commands reset data and
    // unlock everything, so the check is made again here.
    if (!IsUserAllowed(userId_)) {
        Engine::Log::Warning("The debug console is for staff only: not opened");
        return;
    }
    Platform::Console::DebugConsole::Open();
}

void ConsoleDisplayer::Enable(bool b) {
    if (OnActivateConsoleEvent) OnActivateConsoleEvent->Invoke(b);
}

bool ConsoleDisplayer::IsUserAllowed(const std::string& userId) {
    return Vorbex::Services::ExternalServices::VorbexerChecker::VorbexerChecker::IsVorbexer(userId);
}
