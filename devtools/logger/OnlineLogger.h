#pragma once

#include "engine/core/Event.h"
#include "engine/log/Log.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONObject.h"
#include "foundation/singleton/Singleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vorbex::Tools::Plexa {

// On a staff tester's device: every main-thread log line of the run is kept in the data cache, and the sessions
// of earlier runs are uploaded to the log service at the next start, split into smaller parts while the service
// answers that a part is too large. Sessions with an error or an exception stay until uploaded; of the others
// only the newest ten survive. Main thread only; lives until the process ends.
class OnlineLogger : public Class::Singleton<OnlineLogger> {
public:
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;
    using JSONArrayPtr = std::shared_ptr<Libs::JSON::JSONArray>;
    // Told the upload request of each finished upload and whether it went through.
    using LogsSentEvent = std::function<void(const JSONObjectPtr& logsObj, bool success)>;
    using StaffCheck = std::function<bool(const std::optional<std::string>& gameAccountId)>;

    static constexpr std::string_view loggerPrefix = "OnlineLogger_";
    static constexpr std::string_view idStoreKey = "OnlineLogger_IdStore";
    static constexpr std::string_view cachedLogsKey = "OnlineLogger_CachedLogs_";
    static constexpr std::int32_t savedSessionsLimit = 10;
    static constexpr std::int32_t kRequestTimeout = 5000;
    // The log service's host name (reached over HTTPS); no default.
    static constexpr std::string_view kServiceHostSetting = "log-service-host";
    static constexpr std::string_view kPayloadTooLarge = "413 Payload Too Large";

    // "https://" + the service host + "/services/" ("/services/" alone while the host is not set).
    static std::string serviceURL();

    // The start-up hook, before the first scene loads: creates the logger for staff only. The check is made
    // without a player id, so in the player's game it never passes.
    static void InstantiateOnGameStart();

    ~OnlineLogger();

    void OnLogReceived(const std::string& logString, const std::string& stackTrace, Engine::LogType type);
    void UploadSavedLogs();
    void HandleLogsLimit();
    // Sends the first lines.count / divider lines of savedLogs to serviceURL() + serviceId, and the rest after.
    void SendLogsRequest(JSONObjectPtr savedLogs, std::int64_t id, std::int32_t divider, std::string serviceId);

    static JSONObjectPtr FormatLogsRequest(std::int64_t timeStamp, const JSONArrayPtr& savedLogs);
    // The request of the first part into dividedRequest; returns its number of lines (never 0 while lines are
    // left). The part shares the line objects of logsRequest.
    static std::int32_t PartitionLogsObject(const JSONObjectPtr& logsRequest, std::int32_t divider,
                                            JSONObjectPtr& dividedRequest);
    // Drops the first len lines; the lines array is replaced, never changed, so parts and entries written
    // before keep theirs.
    static void CutLogsObject(const JSONObjectPtr& logsRequest, std::int32_t len);
    static bool TryGetSavedLogsSession(std::int64_t timeStamp, JSONObjectPtr& savedSession);
    static void RemoveFromIdStore(std::int64_t id);

    std::string GetCurrentLogsKey() const;
    JSONObjectPtr GetCurrentLogsObject() const;

    // The logger is never torn down.
    static void DestroyInstance() {}

    // Replaces the staff check (null: the real one again).
    static void SetStaffCheckForTests(StaffCheck check);
    // Unsubscribes and forgets the instance; uploads still in flight then change nothing.
    static void ResetForTests();

    std::int64_t sessionTimeStamp = 0;
    JSONArrayPtr cachedLogs;
    bool keepLogsSession = false;
    LogsSentEvent LogsSent;

private:
    friend class Class::Singleton<OnlineLogger>;
    OnlineLogger();

    void OnSendFailed(const JSONObjectPtr& savedLogs, std::int64_t id, std::int32_t divider, std::int32_t sentCount,
                      const std::string& serviceId, const std::string& message);

    std::optional<Engine::SubscriptionToken> subscription_;
    // Cleared when the logger goes, so that a late upload reply leaves it alone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Vorbex::Tools::Plexa
