/*
 * Looks a player id up in a comma-separated settings list and translates the engine's install mode
 * into an install source. The list is parsed once, on the first lookup that needs it, and kept in
 * a function-local static that later lookups share. A setting changed after that goes unseen until
 * the reset empties the cache.
 */
#include "monetization/staff/VorbexerChecker.h"

#include "engine/settings/Application.h"
#include "engine/settings/Settings.h"

#include <algorithm>

namespace Vorbex::Services::ExternalServices::VorbexerChecker {
namespace {

std::optional<std::vector<std::string>>& Accounts() {
    static std::optional<std::vector<std::string>> accounts;
    return accounts;
}

// Cuts at each comma and trims spaces only, so a tab stays part of an id. For " a1, ,b2" the
// commas at 3 and 5 give "a1", a blank entry that is dropped, and "b2".
std::vector<std::string> ReadAccounts() {
    std::vector<std::string> ids;
    const std::string text = Engine::Settings::GetString(VorbexerChecker::kStaffIdsSetting);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::size_t first = start, last = end;
        while (first < last && text[first] == ' ') ++first;
        while (last > first && text[last - 1] == ' ') --last;
        if (last > first) ids.push_back(text.substr(first, last - first));
        start = end + 1;
    }
    return ids;
}

} // namespace

const std::vector<std::string>& VorbexerChecker::VorbexerGameAccounts() {
    auto& accounts = Accounts();
    // The optional tells "not read yet" from "read and empty", so an empty list is not parsed
    // again.
    if (!accounts) accounts = ReadAccounts();
    return *accounts;
}

bool VorbexerChecker::IsVorbexer(const std::optional<std::string>& GameAccountId) {
    if (!GameAccountId || GameAccountId->empty()) return false;
    const auto& accounts = VorbexerGameAccounts();
    return std::find(accounts.begin(), accounts.end(), *GameAccountId) != accounts.end();
}

VorbexerChecker::InstallSource VorbexerChecker::GetInstallSource() { return InstallSource::Store; }

VorbexerChecker::InstallSource VorbexerChecker::GetSourceFromPlexa() {
    switch (Engine::Application::InstallMode()) {
    case Engine::ApplicationInstallMode::Store: return InstallSource::Store;
    case Engine::ApplicationInstallMode::DeveloperBuild: return InstallSource::Debug;
    case Engine::ApplicationInstallMode::Adhoc: return InstallSource::Test;
    case Engine::ApplicationInstallMode::Editor: return InstallSource::Editor;
    case Engine::ApplicationInstallMode::Enterprise:
    case Engine::ApplicationInstallMode::Unknown: break;
    }
    return InstallSource::Unknown;
}

// Destroys the cached list, so a reference obtained from VorbexerGameAccounts must not be used
// after this.
void VorbexerChecker::ResetForTests() { Accounts().reset(); }

} // namespace Vorbex::Services::ExternalServices::VorbexerChecker
