/*
 * Holds the backend settings of a workspace, chooses the backend URL from them and keeps the
 * define symbols in step. Get takes the settings from the data cache or the packaged file, and
 * Save writes them to both after updating the SymbolsManager store. The environment exists twice:
 * GetEnvironment is fixed when the program is built, while the Environment member is loaded, saved
 * and used for URLs.
 */
#include "backend/settings/WorkspaceSettings.h"

#include "backend/cache/DataCache.h"
#include "backend/packaged/StreamingAssets.h"
#include "backend/settings/SymbolsManager.h"
#include "engine/settings/Settings.h"
#include "foundation/json/JSONArray.h"

#include <stdexcept>
#include <string>

#ifndef JEWEL_ENVIRONMENT
// The macro is pasted in after ENVIRONMENT:: below, so a build has to define it as a bare
// enumerator name such as STAGE; a quoted string or a number would not compile.
#define JEWEL_ENVIRONMENT PRODUCTION
#endif

namespace Vorbex::Services::Nimbrel {
namespace {

using DevTools::SymbolsManager;
using DevTools::Cache::DataCache;
using DevTools::Cache::TIME_UNIT;
using Libs::JSON::JSONNode;

std::string Host(std::string_view setting) {
    std::string host = Engine::Settings::GetString(setting);
    if (host.empty()) throw std::runtime_error("The backend host setting " + std::string(setting) + " is not set.");
    return host;
}

} // namespace

WorkspaceSettings::ENVIRONMENT WorkspaceSettings::GetEnvironment() { return ENVIRONMENT::JEWEL_ENVIRONMENT; }

std::string_view WorkspaceSettings::EnvironmentName(ENVIRONMENT environment) {
    switch (environment) {
    case ENVIRONMENT::STAGE: return "STAGE";
    case ENVIRONMENT::PRODUCTION: return "PRODUCTION";
    case ENVIRONMENT::LOCAL: return "LOCAL";
    }
    return {};
}

// The match is exact and case-sensitive: "STAGE" is found, "stage" gives nullopt.
std::optional<WorkspaceSettings::ENVIRONMENT> WorkspaceSettings::ParseEnvironment(std::string_view name) {
    for (const auto value : Tools::Extensions::EnumUtils::GetValues<ENVIRONMENT>())
        if (EnvironmentName(value) == name) return value;
    return std::nullopt;
}

std::string_view WorkspaceSettings::EnvironmentSymbol(ENVIRONMENT environment) {
    switch (environment) {
    case ENVIRONMENT::STAGE: return "QX_STAGE";
    case ENVIRONMENT::PRODUCTION: return "QX_PRODUCTION";
    case ENVIRONMENT::LOCAL: return "QX_LOCAL";
    }
    return {};
}

WorkspaceSettings::WorkspaceSettings(const JSONObjectPtr& json) { Init(json); }

// Keys that are absent leave their members as they are, so partial JSON works as an update. An
// unknown environment name also keeps the present value.
void WorkspaceSettings::Init(const JSONObjectPtr& json) {
    if (!json) return;
    if (json->Has("environment")) {
        if (const auto value = ParseEnvironment(JSONNode::ToText(json->Get("environment")).value_or("")))
            Environment = *value;
    }
    if (json->Has("localIP")) LocalIP = JSONNode::ToText(json->Get("localIP")).value_or("");
    if (json->Has("requestTimeout")) RequestTimeout = json->Get("requestTimeout")->AsInt();
    if (json->Has("buildTeamName")) BuildTeamName = JSONNode::ToText(json->Get("buildTeamName"));
    if (json->Has("customSymbols")) {
        // "customSymbols" comes in two shapes. An array of names, as ToJSON writes it, is taken
        // here; an object of name to flag is skipped and left to Save, which needs the old list
        // for comparison.
        if (const auto symbols = json->Get("customSymbols")->AsArray()) {
            CustomSymbols.clear();
            for (const auto& symbol : symbols->Children())
                CustomSymbols.push_back(JSONNode::ToText(symbol).value_or(""));
        }
    }
}

WorkspaceSettings::JSONObjectPtr WorkspaceSettings::ToJSON() const {
    auto json = std::make_shared<Libs::JSON::JSONObject>();
    const std::string_view name = EnvironmentName(Environment);
    // A value without a name is written as its number in text form. ParseEnvironment doesn't
    // recognise such text, so reading it back leaves Environment unchanged.
    json->Set("environment", name.empty() ? std::to_string(static_cast<std::int32_t>(Environment)) : std::string(name));
    json->Set("requestTimeout", RequestTimeout);
    json->Add("buildTeamName", BuildTeamName);
    auto symbols = std::make_shared<Libs::JSON::JSONArray>();
    for (const auto& symbol : CustomSymbols) symbols->Add(symbol);
    json->Set("customSymbols", symbols);
    if (LocalIP) json->Set("localIP", *LocalIP);
    return json;
}

Engine::Promise<std::shared_ptr<WorkspaceSettings>> WorkspaceSettings::Get() {
    if (auto cached = DataCache::GetOne<WorkspaceSettings>(std::string(CACHE_KEY)))
        return Engine::Promise<std::shared_ptr<WorkspaceSettings>>::Resolved(std::move(cached));
    return Tools::Plexa::StreamingAssets::GetObject(std::string(FILE_PATH))
        .Catch([](const std::exception_ptr&) -> JSONObjectPtr { return nullptr; })
        .Then([](const JSONObjectPtr& json) {
            auto settings = std::make_shared<WorkspaceSettings>(json);
            // Not waited for: the caller receives the settings even if the symbol store is still
            // loading and the cache entry is not yet written.
            settings->Save().Done();
            return settings;
        });
}

Engine::Promise<void> WorkspaceSettings::Save(const JSONObjectPtr& json) {
    if (json) Init(json);
    // Requires an instance owned by a shared_ptr, otherwise this throws std::bad_weak_ptr. The
    // captured copy keeps the settings alive until the symbols arrive.
    auto self = shared_from_this();
    return SymbolsManager::Get().Then([self, json](const std::shared_ptr<SymbolsManager>& symbols) {
        // An environment without a symbol yields "", which removes the "ENVIRONMENT" key.
        symbols->SetDependentSymbol("ENVIRONMENT", self->GetEnvironmentSymbol());
        const auto custom = json && json->Has("customSymbols") ? json->Get("customSymbols")->AsObject() : nullptr;
        if (custom) {
            // Compares the old names with the new object. With A, B held and {B: false, C: true}
            // given, A and B are removed from the symbol store and C is added, while CustomSymbols
            // becomes B, C: it lists inactive names too, and the flags live in the symbol store
            // alone.
            for (const auto& symbol : self->CustomSymbols)
                if (!custom->Has(symbol)) symbols->RemoveIndependentSymbol(symbol);
            self->CustomSymbols.clear();
            for (const auto& [symbol, active] : *custom) {
                self->CustomSymbols.push_back(symbol);
                symbols->AffectIndependentSymbol(symbol, active->AsBool());
            }
        }
        // Cached and written only after CustomSymbols has its final content, so that the stored
        // settings carry the new names.
        DataCache::CacheOne<WorkspaceSettings>(std::string(CACHE_KEY), self, -1, TIME_UNIT::Milliseconds, true);
        Tools::Plexa::StreamingAssets::SaveObject(std::string(FILE_PATH), self->ToJSON());
        // The single-symbol changes above don't save themselves, so without this call they would
        // stay in memory only.
        symbols->Save();
    });
}

std::string WorkspaceSettings::GetEnvironmentSymbol() const { return std::string(EnvironmentSymbol(Environment)); }

// A given environment overrides the stored one for this call only. Host settings are read on
// demand, so just the one for the chosen environment has to be set, and LOCAL needs none.
std::string WorkspaceSettings::GetUrl(std::optional<ENVIRONMENT> environment) const {
    switch (environment.value_or(Environment)) {
    case ENVIRONMENT::LOCAL: return "http://" + LocalIP.value_or("") + ":3000";
    case ENVIRONMENT::STAGE: return "https://" + Host(kStageHostSetting);
    case ENVIRONMENT::PRODUCTION: return "https://" + Host(kProductionHostSetting);
    }
    // Reached only when the value is none of the three enumerators, for instance after a cast from
    // a number.
    throw std::runtime_error("You have to specifie your environment in the Vorbex Admin Editor Settings Window.");
}

} // namespace Vorbex::Services::Nimbrel
