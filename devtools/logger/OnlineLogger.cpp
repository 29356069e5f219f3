/*
 * Records the log messages of a staff session in the data cache and uploads the sessions of
 * earlier runs. A session is one cache entry keyed by its start time, and a separately saved id
 * list tells which entries to look for. The constructor trims old sessions, starts uploading the
 * remaining ones and only then registers the new session, which is therefore neither trimmed nor
 * sent by its own run. An upload refused as too large is split, and accepted lines are cut from
 * the cached entry between parts.
 */
#include "devtools/logger/OnlineLogger.h"

#include "backend/cache/DataCache.h"
#include "backend/save/DataSave.h"
#include "engine/settings/Application.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SystemInfo.h"
#include "foundation/log/LogText.h"
#include "foundation/net/WebRequest.h"
#include "monetization/staff/VorbexerChecker.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Vorbex::Tools::Plexa {
namespace {

using Libs::JSON::JSONArray;
using Libs::JSON::JSONNode;
using Libs::JSON::JSONNodePtr;
using Libs::JSON::JSONObject;
using Services::CustomUserData::DataSave;
using Services::DevTools::Cache::DataCache;
using IdList = std::vector<std::int64_t>;

// A function-local static is built on first use, so the override can be set or read at any point
// of start-up. An empty function means that the real check applies.
OnlineLogger::StaffCheck& StaffCheckOverride() {
    static OnlineLogger::StaffCheck check;
    return check;
}

bool IsStaff(const std::optional<std::string>& gameAccountId) {
    if (const auto& check = StaffCheckOverride()) return check(gameAccountId);
    return Services::ExternalServices::VorbexerChecker::VorbexerChecker::IsVorbexer(gameAccountId);
}

std::string SessionKey(std::int64_t id) { return std::string(OnlineLogger::cachedLogsKey) + std::to_string(id); }

std::int64_t NowMilliseconds() { return static_cast<std::int64_t>(DataCache::GetTimeStamp()); }

// Nothing when no list was ever saved, which callers can tell apart from a saved but empty list.
std::optional<IdList> ReadIdStore() {
    const std::string key(OnlineLogger::idStoreKey);
    if (!DataSave::Exist(key)) return std::nullopt;
    return DataSave::Get<IdList>(key, {});
}

void SaveIdStore(const IdList& ids) { DataSave::Set(std::string(OnlineLogger::idStoreKey), ids); }

std::string UpperCaseName(Engine::LogType type) {
    std::string name(Engine::ToString(type));
    // toupper is undefined for negative values, which a plain char can hold; hence the cast to
    // unsigned char.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// The caller keeps first + count within the array; no bounds are checked here.
std::shared_ptr<JSONArray> Slice(const std::shared_ptr<JSONArray>& lines, int first, int count) {
    auto slice = std::make_shared<JSONArray>();
    for (int i = first; i < first + count; ++i) slice->Add(lines->Get(i));
    return slice;
}

// The lines array of an upload request; never a placeholder stored into the request.
std::shared_ptr<JSONArray> LinesOf(const OnlineLogger::JSONObjectPtr& request) {
    const auto data = request->Get("data");
    if (!data || !data->IsObject()) return std::make_shared<JSONArray>();
    const auto logs = data->Get("logs");
    if (!logs || !logs->IsArray()) return std::make_shared<JSONArray>();
    return logs->AsArray();
}

// The parts of an upload request other than its lines. HeaderOf reads them from one request and
// BuildRequest writes them to another, which is how a part gets the same header as the whole.
struct RequestHeader {
    std::string name;
    std::string hostId;
    std::string hostName;
    std::string deviceId;
    std::string deviceName;
    std::int64_t logDate = 0;
};

// The array in `lines` is put into the request as it is, not copied, so the request and the caller
// share it.
OnlineLogger::JSONObjectPtr BuildRequest(const RequestHeader& header, std::shared_ptr<JSONArray> lines) {
    auto request = std::make_shared<JSONObject>();
    request->Set("name", header.name);
    request->Set("archive", true);
    auto tags = std::make_shared<JSONArray>();
    tags->Add("app");
    request->Set("tags", JSONNodePtr(tags));
    auto host = std::make_shared<JSONObject>();
    host->Set("id", header.hostId);
    host->Set("name", header.hostName);
    request->Set("host", JSONNodePtr(host));
    auto data = std::make_shared<JSONObject>();
    data->Set("logs", JSONNodePtr(std::move(lines)));
    auto device = std::make_shared<JSONObject>();
    device->Set("id", header.deviceId);
    device->Set("name", header.deviceName);
    data->Set("device", JSONNodePtr(device));
    data->Set("logDate", header.logDate);
    request->Set("data", JSONNodePtr(data));
    return request;
}

std::string Text(const JSONNodePtr& node) { return JSONNode::ToText(node).value_or(std::string()); }

// Reads without adding placeholders to the request.
RequestHeader HeaderOf(const OnlineLogger::JSONObjectPtr& request) {
    RequestHeader header;
    header.name = Text(request->Get("name"));
    if (const auto host = request->Get("host"); host && host->IsObject()) {
        header.hostId = Text(host->Get("id"));
        header.hostName = Text(host->Get("name"));
    }
    if (const auto data = request->Get("data"); data && data->IsObject()) {
        if (const auto device = data->Get("device"); device && device->IsObject()) {
            header.deviceId = Text(device->Get("id"));
            header.deviceName = Text(device->Get("name"));
        }
        header.logDate = JSONNode::ToLong(data->Get("logDate"));
    }
    return header;
}

} // namespace

// The trailing slash matters: SendLogsRequest appends the service id directly, and an empty id
// posts to this address itself.
std::string OnlineLogger::serviceURL() {
    const std::string host = Engine::Settings::GetString(kServiceHostSetting);
    if (host.empty()) return "/services/";
    return "https://" + host + "/services/";
}

void OnlineLogger::InstantiateOnGameStart() {
    if (IsStaff(std::string())) Instance();
}

OnlineLogger::OnlineLogger() {
    // An instance made beside the existing one, or for someone who is not staff, returns before
    // subscribing and so records nothing.
    if (HasInstance() || !IsStaff(std::string())) return;
    Engine::Log::Info("Create Logger");
    HandleLogsLimit();
    UploadSavedLogs();

    cachedLogs = std::make_shared<JSONArray>();
    sessionTimeStamp = NowMilliseconds();

    // Read afresh, because the trimming and uploading above may have removed ids from the saved
    // list.
    IdList ids = ReadIdStore().value_or(IdList{});
    ids.push_back(sessionTimeStamp);
    SaveIdStore(ids);

    // Subscribing comes last: the handler needs the lines array and the session's time stamp, from
    // which the cache key is made.
    subscription_ = Engine::Log::SubscribeMessageReceived(
        [this](const std::string& message, const std::string& stackTrace, Engine::LogType type) {
            OnLogReceived(message, stackTrace, type);
        });
}

// Requests still in flight share the alive_ flag. Once it is false, their callbacks return before
// touching the destroyed logger.
OnlineLogger::~OnlineLogger() {
    *alive_ = false;
    if (subscription_) Engine::Log::UnsubscribeMessageReceived(*subscription_);
}

void OnlineLogger::OnLogReceived(const std::string& logString, const std::string& stackTrace,
                                 Engine::LogType type) {
    // One error or exception marks the whole session, and later ordinary messages leave the mark
    // in place. HandleLogsLimit passes over marked sessions.
    if (type == Engine::LogType::Error || type == Engine::LogType::Exception) keepLogsSession = true;

    auto line = std::make_shared<JSONObject>();
    line->Set("logDate", NowMilliseconds());
    line->Set("type", UpperCaseName(type));
    line->Set("content", logString);
    line->Set("stackTrace", stackTrace);
    cachedLogs->Add(JSONNodePtr(std::move(line)));

    // The entry is cached again with each message, so it holds the session up to its latest line
    // without needing a final save. The session id is empty because no part of this session has
    // been uploaded yet.
    auto entry = std::make_shared<JSONObject>();
    entry->Set("keepSession", keepLogsSession);
    entry->Set("sessionId", std::string());
    entry->Set("logs", JSONNodePtr(cachedLogs));
    DataCache::CacheJSONObject(GetCurrentLogsKey(), std::move(entry));
}

void OnlineLogger::HandleLogsLimit() {
    const auto ids = ReadIdStore();
    if (!ids) return;

    IdList candidates;
    // `ids` is a copy, so RemoveFromIdStore can rewrite the saved list without disturbing this
    // loop. An id whose entry no longer exists is dropped on the way.
    for (auto it = ids->rbegin(); it != ids->rend(); ++it) {
        JSONObjectPtr entry;
        if (!TryGetSavedLogsSession(*it, entry)) {
            RemoveFromIdStore(*it);
            continue;
        }
        // Sessions marked to be kept are not candidates: they neither count towards the limit nor
        // get removed by it.
        if (!JSONNode::ToBool(entry->Get("keepSession"))) candidates.push_back(*it);
    }
    if (candidates.size() <= static_cast<std::size_t>(savedSessionsLimit)) return;

    // Ids are start times, so descending order puts the newest first. With a limit of 3, ids 10,
    // 20, 30, 40 and 50 would keep 50, 40 and 30, and lose 20 and 10.
    std::sort(candidates.begin(), candidates.end(), std::greater<>());
    for (std::size_t i = savedSessionsLimit; i < candidates.size(); ++i) {
        DataCache::RemoveOne(SessionKey(candidates[i]));
        RemoveFromIdStore(candidates[i]);
    }
}

void OnlineLogger::UploadSavedLogs() {
    const auto ids = ReadIdStore();
    if (!ids) return;

    for (auto it = ids->rbegin(); it != ids->rend(); ++it) {
        JSONObjectPtr entry;
        if (!TryGetSavedLogsSession(*it, entry)) {
            RemoveFromIdStore(*it);
            continue;
        }
        const auto logs = entry->Get("logs");
        // An entry without a lines array is sent with no lines; once that is accepted, the entry
        // is removed like any other.
        const auto lines = logs && logs->IsArray() ? logs->AsArray() : std::make_shared<JSONArray>();
        // Divider 1 tries the whole session in one request. The stored session id is non-empty
        // when an earlier run got part of it accepted, and the rest is then posted under that id.
        SendLogsRequest(FormatLogsRequest(*it, lines), *it, 1, Text(entry->Get("sessionId")));
    }
}

// `divider` is the number of parts still planned and `savedLogs` holds the lines not yet accepted.
// For 100 lines at divider 3, the first part takes 33; the remaining 67 at divider 2 give 33 more;
// divider 1 sends the last 34. The next part is sent only after the previous one was accepted,
// which keeps the lines in order.
void OnlineLogger::SendLogsRequest(JSONObjectPtr savedLogs, std::int64_t id, std::int32_t divider,
                                   std::string serviceId) {
    JSONObjectPtr part;
    const std::int32_t sentCount = PartitionLogsObject(savedLogs, divider, part);

    Engine::Promise<JSONNodePtr> sent;
    if (Engine::Settings::GetString(kServiceHostSetting).empty()) {
        // A missing host becomes a rejected promise, so it takes the same path as a failed
        // request: a warning and a LogsSent call with false.
        sent = Engine::Promise<JSONNodePtr>::Rejected(std::make_exception_ptr(std::runtime_error(
            "The log service host setting " + std::string(kServiceHostSetting) + " is not set.")));
    } else {
        auto form = std::make_shared<JSONObject>();
        form->Set("update", JSONNodePtr(std::move(part)));
        sent = NET::WebRequest::PostRequest(serviceURL() + serviceId, std::move(form), kRequestTimeout);
    }

    sent.Done(
        [this, alive = alive_, savedLogs, id, divider, sentCount](const JSONNodePtr& reply) {
            // Must stay the first statement: the logger may have been destroyed while the request
            // was under way, and `this` is then dangling.
            if (!*alive) return;
            // Below 2 the part held all remaining lines, so the session is complete and both its
            // entry and its id can go.
            if (divider < 2) {
                Engine::Log::Info("[Online Logger] Logs with id " + std::to_string(id) + " sent with success !");
                DataCache::RemoveOne(SessionKey(id));
                RemoveFromIdStore(id);
                if (LogsSent) LogsSent(savedLogs, true);
                return;
            }
            // The accepted lines are cut before the entry is cached again. If the run ends before
            // the next part succeeds, a later start resends only what is left.
            CutLogsObject(savedLogs, sentCount);
            std::string nextServiceId;
            if (reply) {
                if (const auto service = reply->Get("service"); service && service->IsObject()) {
                    nextServiceId = Text(service->Get("id"));
                }
            }
            auto entry = std::make_shared<JSONObject>();
            entry->Set("sessionId", nextServiceId);
            entry->Set("logs", JSONNodePtr(LinesOf(savedLogs)));
            DataCache::CacheJSONObject(SessionKey(id), std::move(entry));
            SendLogsRequest(savedLogs, id, divider - 1, nextServiceId);
        },
        [this, alive = alive_, savedLogs, id, divider, sentCount, serviceId](const std::exception_ptr& error) {
            if (!*alive) return;
            OnSendFailed(savedLogs, id, divider, sentCount, serviceId, Services::UI::Orlacon::LogText::Of(error));
        });
}

void OnlineLogger::OnSendFailed(const JSONObjectPtr& savedLogs, std::int64_t id, std::int32_t divider,
                                std::int32_t sentCount, const std::string& serviceId, const std::string& message) {
    // A part of one line that is still too large can never be accepted: splitting further would only send
    // empty parts, for ever.
    if (message == kPayloadTooLarge && sentCount > 1) {
        // From divider 1 this retries with half of the lines, then a third, and so on. Nothing was
        // accepted, so savedLogs stays uncut and the service id is unchanged.
        SendLogsRequest(savedLogs, id, divider + 1, serviceId);
        return;
    }
    // The entry and its id are left in place, so a later start can try again unless the session
    // limit removes them first.
    Engine::Log::Warning("[Online Logger] Failed to send log with id " + std::to_string(id) + " to " +
                         serviceURL() + " : " + message);
    if (LogsSent) LogsSent(savedLogs, false);
}

OnlineLogger::JSONObjectPtr OnlineLogger::FormatLogsRequest(std::int64_t timeStamp, const JSONArrayPtr& savedLogs) {
    RequestHeader header;
    header.name = Engine::SystemInfo::DeviceName();
    header.hostId = Engine::Application::Identifier();
    header.hostName = Engine::Application::ProductName();
    header.deviceId = Engine::SystemInfo::DeviceUniqueIdentifier();
    header.deviceName = Engine::SystemInfo::DeviceModel();
    header.logDate = timeStamp;
    return BuildRequest(header, savedLogs ? savedLogs : std::make_shared<JSONArray>());
}

// Builds a separate request from the first total / divider lines and leaves the original as it
// was. The division rounds down: 5 lines at divider 2 give 2. A divider of 0 or less takes all
// lines.
std::int32_t OnlineLogger::PartitionLogsObject(const JSONObjectPtr& logsRequest, std::int32_t divider,
                                               JSONObjectPtr& dividedRequest) {
    const auto lines = LinesOf(logsRequest);
    const std::int32_t total = lines->Count();
    std::int32_t count = divider > 0 ? total / divider : total;
    // With 3 lines at divider 5 the division gives 0; at least one line is taken so that a part
    // always makes progress.
    if (count == 0 && total > 0) count = 1;
    dividedRequest = BuildRequest(HeaderOf(logsRequest), Slice(lines, 0, count));
    return count;
}

// Changes the request in place, which is how the next SendLogsRequest sees only the remaining
// lines.
void OnlineLogger::CutLogsObject(const JSONObjectPtr& logsRequest, std::int32_t len) {
    const auto data = logsRequest->Get("data");
    if (!data || !data->IsObject()) return;
    const auto lines = LinesOf(logsRequest);
    // The clamp keeps the slice inside the array: a length past the end leaves no lines, a
    // negative one removes none.
    const std::int32_t first = std::clamp(len, 0, lines->Count());
    data->Set("logs", JSONNodePtr(Slice(lines, first, lines->Count() - first)));
}

// The output is overwritten on a miss too, and is then null.
bool OnlineLogger::TryGetSavedLogsSession(std::int64_t timeStamp, JSONObjectPtr& savedSession) {
    savedSession = DataCache::GetJSONObject(SessionKey(timeStamp));
    return savedSession != nullptr;
}

void OnlineLogger::RemoveFromIdStore(std::int64_t id) {
    // Works on a freshly read list, never on a caller's copy. Upload replies can arrive after the
    // constructor has added the current session, and saving an older list would lose that id.
    IdList ids = ReadIdStore().value_or(IdList{});
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end()) return;
    ids.erase(found);
    SaveIdStore(ids);
}

std::string OnlineLogger::GetCurrentLogsKey() const { return SessionKey(sessionTimeStamp); }

// Reads the cached entry, not the array in memory, so it is null before the session's first
// message has been cached.
OnlineLogger::JSONObjectPtr OnlineLogger::GetCurrentLogsObject() const {
    return DataCache::GetJSONObject(GetCurrentLogsKey());
}

void OnlineLogger::SetStaffCheckForTests(StaffCheck check) { StaffCheckOverride() = std::move(check); }

void OnlineLogger::ResetForTests() {
    Class::Singleton<OnlineLogger>::ResetForTests();
    // Clearing the override brings the real staff check back for whatever runs next.
    StaffCheckOverride() = nullptr;
}

} // namespace Vorbex::Tools::Plexa
