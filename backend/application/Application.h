#pragma once

#include "backend/application/DailyRewardConfig.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::Nimbrel {

// The record of the application the system runs as: names and store identifiers, version and build numbers, a
// free-form live-ops object and the settings of each backend module it uses ("shop", "chests", "daily_reward",
// "achievements", ...).
//
// The signing keystore's name and password are for the administrator's build tooling and its update to the
// backend only: the stored form (ToJSON(), which the data cache and the packaged file are written from) leaves
// them out, so that they never rest in the clear on the device.
class Application : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;
    using ModulesMap = Libs::JSON::OrderedMap<std::string, JSONObjectPtr>;

    // VersionNumber is the running application's version; everything else empty.
    Application();
    // The defaults, then Init(json).
    explicit Application(const JSONObjectPtr& json);

    // A null object reads as an empty one. Keys absent from json: "iosAppId", "androidAppId", "versionNumber"
    // and "buildNumber" keep the current value (with the defaults "", "com." + OrgSlug + "." + Slug and "0.0.1"
    // for none); the other fields are cleared. "daily_reward" is taken from "modules" only, and a module list
    // without it keeps the current DailyReward.
    void Init(const JSONObjectPtr& json) override;
    // The stored form: ToJSON(false).
    JSONObjectPtr ToJSON() const override;
    // "name", "slug", "orgSlug", "iosAppId", "androidAppId", "versionNumber", "buildNumber", "icon_url", then
    // with withKeyStore "keystoreName" and "keystorePass", then "modules", "liveOps" and "daily_reward"
    // (the module's record again, at top level). None and empty texts are left out.
    JSONObjectPtr ToJSON(bool withKeyStore) const;
    // Slug, whatever the key.
    std::string GetPageIndex(const std::string& pageIndexKey) const override;

    // M x 1000000 + m x 10000 + b x 100 + BuildNumber for the version "M.m.b". Throws std::runtime_error
    // "Your Version Number should be M.m.b (3 digits)." for another shape, FormatError or OverflowError for a
    // part that is no 32-bit decimal integer, and OverflowError when the code leaves the 32-bit range.
    std::int32_t GetAndroidVersionCode() const;
    // Nothing to do in this system.
    void UpdatePlexaSetting();

    std::optional<std::string> Name;
    std::optional<std::string> Slug;
    std::optional<std::string> IconURL;
    std::optional<std::string> OrgSlug;
    std::optional<std::string> iOSAppId;
    std::optional<std::string> AndroidAppId;
    std::optional<std::string> VersionNumber;
    std::int32_t BuildNumber = 0;
    std::optional<std::string> KeyStoreName;
    // A credential: never stored by this record, never logged.
    std::optional<std::string> KeyStorePass;
    JSONObjectPtr LiveOps;
    std::shared_ptr<MetaGame::DailyRewards::Model::DailyRewardConfig> DailyReward;
    ModulesMap ModulesConfig;
};

} // namespace Vorbex::Services::Nimbrel
