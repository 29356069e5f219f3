/*
 * Holds the console's one shared state behind static calls: commands, past runs, menu folder, view
 * stack and open flag. Calls that alter what is shown change the state first and raise the event
 * last, so a listener reads the finished state. Menus are not stored but derived from the command
 * paths at each request. Run raises nothing itself; a redraw follows from Close or from what the
 * command calls.
 */
#include "platform/console/DebugConsole.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <utility>

namespace Platform::Console {
namespace {

struct State {
    // Records stay where they are while the console runs: a command may register others while it runs.
    std::vector<std::shared_ptr<DebugConsole::CommandRecord>> records;
    std::vector<std::string> executed;
    std::string menuFolder;
    std::vector<std::shared_ptr<ConsoleView>> views;
    bool open = false;
    Engine::Event<> changed;
};

State& GetState() {
    // Created on the first call, so it is ready even for a command registered during static
    // initialisation.
    static State state;
    return state;
}

void NotifyChanged() { GetState().changed.Raise(); }

// Compares whole paths, case included, and returns a shared owner, so a caller can keep the record
// alive while the list changes.
std::shared_ptr<DebugConsole::CommandRecord> FindShared(std::string_view path) {
    const auto& records = GetState().records;
    const auto found = std::find_if(records.begin(), records.end(),
                                    [path](const auto& record) { return record->command->Path() == path; });
    return found == records.end() ? nullptr : *found;
}

} // namespace

void DebugConsole::Register(std::shared_ptr<ConsoleCommand> command) {
    if (!command) return;
    // The variables are filled before the command enters the list, so a lookup by path does not
    // find it half initialised. If either hook throws, nothing is registered.
    command->InitDefaultVariableValue();
    command->OnVariableValueLoaded();
    auto& records = GetState().records;
    auto record = std::make_shared<CommandRecord>(CommandRecord{std::move(command), true});
    const auto found = std::find_if(records.begin(), records.end(), [&record](const auto& known) {
        return known->command->Path() == record->command->Path();
    });
    // Replaced in its slot, so the path keeps its place in Paths and in the menus. The new record
    // starts with closeAfterExecution true, whatever the former one was set to.
    if (found != records.end()) {
        Engine::Log::Warning("Console command '" + record->command->Path() +
                             "' registered again: the new one replaces it");
        *found = std::move(record);
    } else {
        records.push_back(std::move(record));
    }
    NotifyChanged();
}

std::vector<std::string> DebugConsole::Paths() {
    std::vector<std::string> paths;
    for (const auto& record : GetState().records) paths.push_back(record->command->Path());
    return paths;
}

std::shared_ptr<ConsoleCommand> DebugConsole::Find(std::string_view path) {
    const auto record = FindShared(path);
    return record ? record->command : nullptr;
}

// The pointer does not own the record: it is valid only while the record stays in the list, so
// fetch it again after the path is registered anew.
DebugConsole::CommandRecord* DebugConsole::FindRecord(std::string_view path) { return FindShared(path).get(); }

bool DebugConsole::Run(std::string_view path) {
    // Held here: the command may unregister everything while it runs.
    const std::shared_ptr<CommandRecord> record = FindShared(path);
    if (!record) {
        Engine::Log::Warning("No console command at '" + std::string(path) + "'");
        return false;
    }
    // Recorded before Execute, so a command that throws is listed too, and one that runs another
    // comes before it in the list.
    GetState().executed.emplace_back(path);
    record->command->Execute();
    // Read after Execute, so a command may change this flag on its own record while it runs.
    if (record->closeAfterExecution) Close();
    return true;
}

const std::vector<std::string>& DebugConsole::Executed() { return GetState().executed; }

std::vector<DebugConsole::MenuEntry> DebugConsole::MenuEntries(std::string_view folder) {
    // The added slash keeps the folder "Game" from matching a path such as "Gameplay/Skip". At the
    // top the prefix is empty and every path matches.
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    std::vector<MenuEntry> entries;
    for (const auto& record : GetState().records) {
        const std::string& path = record->command->Path();
        if (path.compare(0, prefix.size(), prefix) != 0) continue;
        // Looks for a further level after the prefix. For the folder "Game", "Game/Cheats/Unlock
        // all" has its next slash at index 11, giving the folder "Game/Cheats" named "Cheats";
        // "Game/Unlock all" has none and is a command named "Unlock all".
        const std::size_t slash = path.find('/', prefix.size());
        MenuEntry entry;
        entry.isCommand = slash == std::string::npos;
        entry.path = entry.isCommand ? path : path.substr(0, slash);
        entry.name = entry.path.substr(prefix.size());
        // Kind and path must both match, so a command and a folder with the same path are both
        // listed.
        const bool listed = std::any_of(entries.begin(), entries.end(), [&entry](const MenuEntry& known) {
            return known.isCommand == entry.isCommand && known.path == entry.path;
        });
        if (!listed) entries.push_back(std::move(entry));
    }
    return entries;
}

const std::string& DebugConsole::MenuFolder() { return GetState().menuFolder; }

void DebugConsole::OpenMenu(std::string folder) {
    // The view stack is left alone: while a sub-view is on top, the new folder shows only once the
    // views are popped.
    GetState().menuFolder = std::move(folder);
    NotifyChanged();
}

void DebugConsole::PushView(std::shared_ptr<ConsoleView> view) {
    if (!view) return;
    GetState().views.push_back(std::move(view));
    NotifyChanged();
}

std::shared_ptr<ConsoleView> DebugConsole::TopView() {
    const auto& views = GetState().views;
    return views.empty() ? nullptr : views.back();
}

std::size_t DebugConsole::ViewCount() { return GetState().views.size(); }

void DebugConsole::Back() {
    State& state = GetState();
    if (!state.views.empty()) {
        state.views.pop_back();
    } else {
        // Cuts the last part: "Game/Cheats" becomes "Game", and "Game" becomes the empty top
        // folder, where a further call changes nothing.
        const std::size_t slash = state.menuFolder.rfind('/');
        state.menuFolder = slash == std::string::npos ? std::string() : state.menuFolder.substr(0, slash);
    }
    NotifyChanged();
}

bool DebugConsole::IsOpen() { return GetState().open; }

void DebugConsole::Open() {
    GetState().open = true;
    NotifyChanged();
}

void DebugConsole::Close() {
    // Folder and views are kept, so the console opens again on the page it was closed on.
    GetState().open = false;
    NotifyChanged();
}

Engine::Event<>& DebugConsole::Changed() { return GetState().changed; }

void DebugConsole::ResetForTests() { GetState() = State{}; }

} // namespace Platform::Console
