#include "foundation/log/DovixLog.h"

#include "engine/log/Log.h"
#include "engine/settings/Resources.h"

#include <mutex>

namespace Vorbex::Services::UI::Orlacon {
namespace {

// Lines come from worker threads too, and the first of them may be the one that loads the filter; the filter's
// own queries create its list lazily as well, so every use goes through this lock.
struct FilterState {
    std::mutex mutex;
    std::shared_ptr<ConsoleTagEnablerObject> filter;
};

FilterState& State() {
    static FilterState state;
    return state;
}

// Runs use(filter) under the lock, loading the filter first when there is none yet. A warning about a damaged
// asset is written after the lock is released, so that a log subscriber may log in turn.
template <class Use>
auto WithFilter(Use&& use) {
    auto& state = State();
    std::string warning;
    auto result = [&] {
        std::lock_guard lock(state.mutex);
        auto& filter = state.filter;
        if (!filter) {
            if (auto text = Engine::Resources::Load(DovixLog::kFilterAssetPath)) {
                std::string error;
                filter = ConsoleTagEnablerObject::FromAssetText(*text, &error);
                // A damaged filter must not stop the game from logging: fall back to the defaults, and say so once.
                if (!filter) {
                    warning = "The log tag filter \"" + std::string(DovixLog::kFilterAssetPath) +
                              "\" cannot be read (" + error + "); using the defaults";
                }
            }
            if (!filter) filter = std::make_shared<ConsoleTagEnablerObject>();
        }
        return use(filter);
    }();
    if (!warning.empty()) Engine::Log::Warning(warning);
    return result;
}

} // namespace

void DovixLog::SubLog(std::string_view customTag, LogSource sourceTag, LogType type, std::string_view message) {
    const std::string tag = customTag.empty() ? LogSourceTag(sourceTag) : std::string(customTag);
    switch (type) {
    case LogType::Error:
        Engine::Log::Error(message, tag);
        break;
    case LogType::Warning:
        Engine::Log::Warning(message, tag);
        break;
    case LogType::Log:
        if (CheckIfTagIsEnabled(sourceTag, !customTag.empty())) Engine::Log::Info(message, tag);
        break;
    }
}

std::shared_ptr<ConsoleTagEnablerObject> DovixLog::consoleTagEnablerObject() { return CreateTagSettingsAsset(); }

void DovixLog::SetConsoleTagEnablerObject(std::shared_ptr<ConsoleTagEnablerObject> filter) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.filter = std::move(filter);
}

std::shared_ptr<ConsoleTagEnablerObject> DovixLog::CreateTagSettingsAsset() {
    return WithFilter([](const std::shared_ptr<ConsoleTagEnablerObject>& filter) { return filter; });
}

bool DovixLog::CheckIfTagIsEnabled(LogSource tag, bool isCustomTag) {
    return WithFilter([&](const std::shared_ptr<ConsoleTagEnablerObject>& filter) {
        return isCustomTag ? filter->AreCustomTagsEnabled() : filter->IsTagEnabled(tag);
    });
}

void DovixLog::ResetForTests() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.filter.reset();
}

} // namespace Vorbex::Services::UI::Orlacon
