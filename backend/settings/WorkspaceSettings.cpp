#include "backend/settings/WorkspaceSettings.h"

#ifndef JEWEL_ENVIRONMENT
#define JEWEL_ENVIRONMENT PRODUCTION
#endif

namespace Vorbex::Services::Nimbrel {

WorkspaceSettings::ENVIRONMENT WorkspaceSettings::GetEnvironment() { return ENVIRONMENT::JEWEL_ENVIRONMENT; }

std::string_view WorkspaceSettings::EnvironmentName(ENVIRONMENT environment) {
    switch (environment) {
    case ENVIRONMENT::STAGE: return "STAGE";
    case ENVIRONMENT::PRODUCTION: return "PRODUCTION";
    case ENVIRONMENT::LOCAL: return "LOCAL";
    }
    return {};
}

std::optional<WorkspaceSettings::ENVIRONMENT> WorkspaceSettings::ParseEnvironment(std::string_view name) {
    for (const auto value : {ENVIRONMENT::STAGE, ENVIRONMENT::PRODUCTION, ENVIRONMENT::LOCAL})
        if (EnvironmentName(value) == name) return value;
    return std::nullopt;
}

} // namespace Vorbex::Services::Nimbrel
