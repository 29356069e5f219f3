#pragma once

#include "engine/promise/Promise.h"
#include "foundation/extensions/EnumUtils.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::Nimbrel {

// Which backend environment the data layer works against and how: the environment, the developer machine of the
// LOCAL backend, the request time-out, the custom define symbols and the build team. Stored in the data-cache
// entry "WORKSPACE_SETTINGS" and the packaged file "workspace_settings.json", both shared by every environment.
// Created with std::make_shared (saving hands the instance to the data cache).
class WorkspaceSettings : public Libs::JSON::JSONBasedClass, public std::enable_shared_from_this<WorkspaceSettings> {
public:
    using JSONBasedClass::Init;
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;

    // Written by name wherever it is stored in JSON.
    enum class ENVIRONMENT : std::int32_t { STAGE = 0, PRODUCTION = 1, LOCAL = 2 };

    static constexpr std::string_view CACHE_KEY = "WORKSPACE_SETTINGS";
    static constexpr std::string_view FILE_PATH = "workspace_settings.json";

    // The settings naming the backend hosts of STAGE and PRODUCTION (one host name each, reached over HTTPS).
    static constexpr std::string_view kStageHostSetting = "backend-stage-host";
    static constexpr std::string_view kProductionHostSetting = "backend-production-host";

    WorkspaceSettings() = default;
    // The defaults, then Init(json).
    explicit WorkspaceSettings(const JSONObjectPtr& json);

    // Null changes nothing. "environment" must spell a value's name exactly, else it is kept; "customSymbols"
    // is read only as an array.
    void Init(const JSONObjectPtr& json) override;
    // {"environment", "requestTimeout", "buildTeamName" (when not empty), "customSymbols", "localIP" (when set)}.
    JSONObjectPtr ToJSON() const override;

    // The settings of the data cache when valid; else those of the packaged file (or the defaults), which are
    // then saved without waiting.
    static Engine::Promise<std::shared_ptr<WorkspaceSettings>> Get();
    // Reads `json` into the settings when given, records the environment's symbol and, when `json` holds
    // "customSymbols" as an object of symbol to flag, the custom symbols; then stores the settings and the
    // symbols. Settles once the symbol store is loaded and everything is written.
    Engine::Promise<void> Save(const JSONObjectPtr& json = nullptr);

    // "QX_STAGE", "QX_PRODUCTION", "QX_LOCAL"; "" for a value outside the enumeration.
    std::string GetEnvironmentSymbol() const;
    // Base address of the backend for `environment` (none: Environment). LOCAL is "http://" + LocalIP + ":3000";
    // STAGE and PRODUCTION "https://" + the host of their setting (std::runtime_error naming the setting when it
    // is not set). Any other value throws "You have to specifie your environment in the Vorbex Admin Editor
    // Settings Window.".
    std::string GetUrl(std::optional<ENVIRONMENT> environment = std::nullopt) const;

    // The environment this build is made for (the player application: PRODUCTION). Fixed when the program is
    // built (JEWEL_ENVIRONMENT); no stored setting changes it.
    static ENVIRONMENT GetEnvironment();

    // "STAGE", "PRODUCTION", "LOCAL".
    static std::string_view EnvironmentName(ENVIRONMENT environment);
    // The value of a name (exact spelling); none for any other text.
    static std::optional<ENVIRONMENT> ParseEnvironment(std::string_view name);
    // The define symbol of a value, "" outside the enumeration.
    static std::string_view EnvironmentSymbol(ENVIRONMENT environment);

    ENVIRONMENT Environment = ENVIRONMENT::STAGE;
    std::optional<std::string> LocalIP = std::string();
    std::int32_t RequestTimeout = 5000;
    std::vector<std::string> CustomSymbols;
    std::optional<std::string> BuildTeamName;
};

// Every environment argument: none means the environment the application is built for.
using OptionalEnvironment = std::optional<WorkspaceSettings::ENVIRONMENT>;

} // namespace Vorbex::Services::Nimbrel

template <>
struct Vorbex::Tools::Extensions::EnumValues<Vorbex::Services::Nimbrel::WorkspaceSettings::ENVIRONMENT> {
    using E = Vorbex::Services::Nimbrel::WorkspaceSettings::ENVIRONMENT;
    static constexpr std::array values{E::STAGE, E::PRODUCTION, E::LOCAL};
};
