#pragma once

#include "backend/settings/EnvironmentCheckerBehaviour.h"
#include "backend/settings/WorkspaceSettings.h"
#include "engine/scene/Ref.h"

#include <string_view>

// Start-up hook: applications built for STAGE show a warning banner. Called once after the first scene has
// loaded.
class EnvironmentChecker {
public:
    static constexpr std::string_view kTemplatePath = "EnvironmentChecker/EnvironmentCheckHolder";

    static void CheckEnv();
    // CheckEnv for a build made for `builtFor`.
    static void CheckEnv(Vorbex::Services::Nimbrel::WorkspaceSettings::ENVIRONMENT builtFor);

    static void ResetForTests();

    // The banner's component (null while there is none).
    static Engine::Ref<EnvironmentCheckerBehaviour>& environmentCheckerBehaviour();
};
