#include "foundation/log/DovixLog.h"

#include "engine/log/Log.h"
#include "engine/settings/Resources.h"

namespace Vorbex::Services::UI::Orlacon {
namespace {

std::shared_ptr<ConsoleTagEnablerObject>& Filter() {
    static std::shared_ptr<ConsoleTagEnablerObject> filter;
    return filter;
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

std::shared_ptr<ConsoleTagEnablerObject> DovixLog::consoleTagEnablerObject() {
    if (!Filter()) CreateTagSettingsAsset();
    return Filter();
}

void DovixLog::SetConsoleTagEnablerObject(std::shared_ptr<ConsoleTagEnablerObject> filter) {
    Filter() = std::move(filter);
}

std::shared_ptr<ConsoleTagEnablerObject> DovixLog::CreateTagSettingsAsset() {
    auto& filter = Filter();
    if (filter) return filter;
    if (auto text = Engine::Resources::Load(kFilterAssetPath)) {
        std::string error;
        filter = ConsoleTagEnablerObject::FromAssetText(*text, &error);
        // A damaged filter must not stop the game from logging: fall back to the defaults, and say so once.
        if (!filter) {
            Engine::Log::Warning("The log tag filter \"" + std::string(kFilterAssetPath) +
                                 "\" cannot be read (" + error + "); using the defaults");
        }
    }
    if (!filter) filter = std::make_shared<ConsoleTagEnablerObject>();
    return filter;
}

bool DovixLog::CheckIfTagIsEnabled(LogSource tag, bool isCustomTag) {
    auto filter = consoleTagEnablerObject();
    return isCustomTag ? filter->AreCustomTagsEnabled() : filter->IsTagEnabled(tag);
}

void DovixLog::ResetForTests() { Filter().reset(); }

} // namespace Vorbex::Services::UI::Orlacon
