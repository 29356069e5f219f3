#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Vorbex::Services::Nimbrel {

class WorkspaceSettings {
public:
    // Written by name wherever it is stored in JSON.
    enum class ENVIRONMENT : std::int32_t { STAGE = 0, PRODUCTION = 1, LOCAL = 2 };

    // The environment this build is made for (the player application: PRODUCTION). Fixed when the program is
    // built (JEWEL_ENVIRONMENT); no stored setting changes it.
    static ENVIRONMENT GetEnvironment();

    // "STAGE", "PRODUCTION", "LOCAL".
    static std::string_view EnvironmentName(ENVIRONMENT environment);
    // The value of a name (exact spelling); none for any other text.
    static std::optional<ENVIRONMENT> ParseEnvironment(std::string_view name);
};

// Every environment argument: none means the environment the application is built for.
using OptionalEnvironment = std::optional<WorkspaceSettings::ENVIRONMENT>;

} // namespace Vorbex::Services::Nimbrel
