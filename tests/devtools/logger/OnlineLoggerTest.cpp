// The online logger: start-up pruning, line capture and the upload in parts, against a local HTTPS server.

#include "devtools/logger/OnlineLogger.h"

#include "backend/cache/DataCache.h"
#include "backend/save/DataSave.h"
#include "engine/core/MainThread.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferencesStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/settings/Clock.h"
#include "engine/settings/SystemInfo.h"
#include "foundation/json/JSON.h"
#include "monetization/staff/VorbexerChecker.h"
#include "tests/support/ForwardingStore.h"
#include "tests/support/FrameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Vorbex::Libs::JSON::JSON;
using Vorbex::Libs::JSON::JSONArray;
using Vorbex::Libs::JSON::JSONNodePtr;
using Vorbex::Libs::JSON::JSONObject;
using Vorbex::Services::CustomUserData::DataSave;
using Vorbex::Services::DevTools::Cache::DataCache;
using Vorbex::Services::ExternalServices::VorbexerChecker::VorbexerChecker;
using Vorbex::Tools::Plexa::OnlineLogger;
using TestSupport::Reply;
using IdList = std::vector<std::int64_t>;

// The starting point of the test clock. Line dates and session ids are derived from it, which
// makes the expected JSON exact.
constexpr std::int64_t kNow = 1700000000000;

// Remembers every key written, so a test can tell the logger wrote nothing.
class RecordingStore : public Engine::Testing::ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;
    // In the order of the writes; stays empty as long as nothing is stored.
    std::vector<std::string> keys;

protected:
    void OnWrite(std::string_view key) override { keys.emplace_back(key); }
};

// One finished upload as reported by the logger's LogsSent callback.
struct Sent {
    JSONNodePtr request;
    bool success = false;
};

// Plays several launches within one test: sessions are written as an earlier run would leave them,
// the in-memory services are dropped, and the start-up hook runs against a local HTTPS server.
// Time moves just when a test advances the clock.
class OnlineLoggerTest : public TestSupport::FrameFixture {
protected:
    // The stored preferences and the services on top of them are both cleared, so a test begins
    // without saved sessions.
    void SetUp() override {
        FrameFixture::SetUp();
        Engine::MainThread::MarkCurrent();
        Engine::Preferences::ResetForTests();
        ResetServices();
        Engine::SystemInfo::ResetForTests();
        // Set, so no device id file is made.
        Engine::SystemInfo::SetDeviceUniqueIdentifier("dev-1");
        Engine::Clock::SetForTests(kNow);
        // The server speaks TLS, so the client needs its CA file to accept the connection.
        Engine::WebTransport::SetCaFile(server.CaFile());
        // Host and port without a scheme; the requests still go out over https. The port belongs
        // to this test's own server instance.
        Engine::Settings::Set(OnlineLogger::kServiceHostSetting, "127.0.0.1:" + std::to_string(server.Port()));
    }
    // The services go before the preferences they store into, and the base fixture comes last.
    void TearDown() override {
        ResetServices();
        Engine::Preferences::ResetForTests();
        Engine::SystemInfo::ResetForTests();
        Engine::Clock::ResetForTests();
        FrameFixture::TearDown();
    }
    // Drops the logger, the staff check and the two storage services but leaves the preferences
    // alone. Relaunch depends on that: the saved sessions must survive it.
    static void ResetServices() {
        OnlineLogger::ResetForTests();
        VorbexerChecker::ResetForTests();
        DataSave::ResetForTests();
        DataCache::ResetForTests();
    }

    // A launch by a staff tester: the start-up hook with the staff check passing for the empty id.
    std::shared_ptr<OnlineLogger> StartAsStaff() {
        OnlineLogger::SetStaffCheckForTests([](const std::optional<std::string>& id) { return id == ""; });
        OnlineLogger::InstantiateOnGameStart();
        // Checked before Instance is called, because Instance creates a logger when there is none.
        EXPECT_TRUE(OnlineLogger::HasInstance());
        auto logger = OnlineLogger::Instance();
        // Set after the hook has returned, so an upload that fails while the hook runs is not
        // recorded in sent. The other uploads finish in later frames.
        logger->LogsSent = [this](const OnlineLogger::JSONObjectPtr& request, bool success) {
            sent.push_back({request, success});
        };
        return logger;
    }
    // The next launch on the same device: the store stays, everything in memory goes.
    static void Relaunch() {
        ResetServices();
        // Moves the clock on, so the new launch gets the session id kNow + 60000 and not one an
        // earlier launch at kNow used.
        Engine::Clock::AdvanceForTests(60000);
    }

    // A session as an earlier run left it: its entry and its place at the end of the id list.
    static void SaveSession(std::int64_t id, int lines, bool keep, const std::string& sessionId = "") {
        // The key order is part of the tests, since some of them compare the stored entry as text.
        auto entry = std::make_shared<JSONObject>();
        entry->Set("keepSession", keep);
        entry->Set("sessionId", sessionId);
        entry->Set("logs", JSONNodePtr(Lines(1, lines)));
        DataCache::CacheJSONObject(Key(id), entry);
        AppendId(id);
    }
    // Reads the list, adds to the end and writes it all back. Used alone it leaves an id without
    // an entry.
    static void AppendId(std::int64_t id) {
        auto ids = SavedIds();
        ids.push_back(id);
        DataSave::Set(std::string(OnlineLogger::idStoreKey), ids);
    }
    // Lines "line <first>" ... "line <last>".
    static std::shared_ptr<JSONArray> Lines(int first, int last) {
        auto lines = std::make_shared<JSONArray>();
        for (int i = first; i <= last; ++i) {
            auto line = std::make_shared<JSONObject>();
            line->Set("logDate", kNow - 1000 + i);
            line->Set("type", "LOG");
            line->Set("content", "line " + std::to_string(i));
            line->Set("stackTrace", "at " + std::to_string(i));
            lines->Add(JSONNodePtr(line));
        }
        return lines;
    }

    static std::string Key(std::int64_t id) { return std::string(OnlineLogger::cachedLogsKey) + std::to_string(id); }
    // Empty when nothing has been saved yet, so the first AppendId needs no special case.
    static IdList SavedIds() { return DataSave::Get<IdList>(std::string(OnlineLogger::idStoreKey), {}); }
    static bool HasId(std::int64_t id) {
        const auto ids = SavedIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    // Null when the session has no entry; callers test for that before they use it.
    static OnlineLogger::JSONObjectPtr Entry(std::int64_t id) { return DataCache::GetJSONObject(Key(id)); }

    // Frames until the condition holds; false when it never did.
    static bool FramesUntil(const std::function<bool()>& done) {
        // Real time, because the engine's clock stands still during a test. The limit just keeps a
        // failing test from hanging.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // Uploads move forward in frames, so waiting without them would not finish anything.
            Frame();
            if (!done()) Engine::WebTransport::Wait(5);
        }
        // Asked once more, so a condition met at the deadline still counts.
        return done();
    }
    // Failed uploads count as well; the caller checks the success flag.
    bool UploadsFinished(std::size_t count) {
        return FramesUntil([&] { return sent.size() >= count; });
    }

    // The "update" field of request `index`, parsed.
    JSONNodePtr Update(std::size_t index) const {
        // Null when the request has no such field. Contents and PartSizes use the result
        // unchecked, so they are for log uploads.
        const auto field = server.Request(index).Field("update");
        return field ? JSON::Parse(*field) : nullptr;
    }
    std::vector<std::string> Contents(std::size_t index) const {
        std::vector<std::string> contents;
        const auto logs = Update(index)->Get("data")->Get("logs");
        for (int i = 0; i < logs->Count(); ++i) contents.push_back(logs->Get(i)->Get("content")->Value());
        return contents;
    }
    // Counts the lines of each request in the order received, refused ones included. That makes
    // the splitting visible.
    std::vector<int> PartSizes() const {
        std::vector<int> sizes;
        for (std::size_t i = 0; i < server.RequestCount(); ++i) sizes.push_back(Update(i)->Get("data")->Get("logs")->Count());
        return sizes;
    }
    std::string ServiceBase() const { return "https://127.0.0.1:" + std::to_string(server.Port()) + "/services/"; }

    // A member, so the port is known before SetUp writes the host setting.
    TestSupport::TestServer server{TestSupport::TestServer::Options{.tls = true}};
    std::vector<Sent> sent;
};

// --- pruning at start-up ---------------------------------------------------------------------------------------

struct PruneCase {
    // Sessions saved with keepSession false. Ten of them may stay, so the pruned number is
    // whatever exceeds ten.
    int notKept;
    int expectedPruned;
};

class OnlineLoggerPruneTest : public OnlineLoggerTest, public ::testing::WithParamInterface<PruneCase> {};

TEST_P(OnlineLoggerPruneTest, OnlyTheTenNewestNotKeptSessionsSurviveAndEveryUploadStartsAtOnce) {
    const auto [notKept, expectedPruned] = GetParam();
    // Kept sessions among the oldest and the newest, and an id whose entry never got written.
    IdList keptIds, notKeptIds;
    // Ids rise by one with each saved session, so a larger id is a newer session.
    std::int64_t id = 1000;
    SaveSession(++id, 2, true);
    keptIds.push_back(id);
    // Adds the id without an entry; such an id must disappear from the list at the next start.
    AppendId(++id);
    const std::int64_t orphan = id;
    for (int i = 0; i < notKept; ++i) {
        SaveSession(++id, 2, false);
        notKeptIds.push_back(id);
        // Puts a kept session among the others: after the not-kept 1003 to 1006 it takes 1007, so
        // the pruning has to skip it while it counts.
        if (i == 3) {
            SaveSession(++id, 2, true);
            keptIds.push_back(id);
        }
    }
    SaveSession(++id, 2, true);
    keptIds.push_back(id);
    // Replies are held back, so no upload can finish and remove a session before the checks.
    server.SetDefault(Reply::Held());
    Relaunch();

    const auto logger = StartAsStaff();

    EXPECT_FALSE(HasId(orphan));
    for (const auto kept : keptIds) {
        EXPECT_TRUE(HasId(kept)) << kept;
        EXPECT_NE(Entry(kept), nullptr) << kept;
    }
    for (int i = 0; i < notKept; ++i) {
        // notKeptIds runs from oldest to newest, so the pruned ones are at the front. With 12
        // sessions and 2 to prune, indexes 0 and 1 go and the other ten stay.
        const bool pruned = i < expectedPruned;
        EXPECT_EQ(HasId(notKeptIds[i]), !pruned) << notKeptIds[i];
        EXPECT_EQ(Entry(notKeptIds[i]) != nullptr, !pruned) << notKeptIds[i];
    }
    // The new session comes last in the list; its entry waits for its first line.
    EXPECT_EQ(SavedIds().back(), logger->sessionTimeStamp);
    // The clock value at the launch serves as the id of the new session.
    EXPECT_EQ(logger->sessionTimeStamp, kNow + 60000);

    // Every surviving session is sent without waiting for another's answer.
    const std::size_t uploads = keptIds.size() + static_cast<std::size_t>(notKept - expectedPruned);
    // All of them are waiting at the server together. Uploads sent one after another would stop at
    // a single held request.
    ASSERT_TRUE(FramesUntil([&] { return server.HeldCount() == uploads; }));
    // No request beyond these, so the new session is not uploaded at its own start.
    EXPECT_EQ(server.RequestCount(), uploads);
}

// Two over the limit, exactly at it, and one over.
INSTANTIATE_TEST_SUITE_P(Sessions, OnlineLoggerPruneTest,
                         ::testing::Values(PruneCase{12, 2}, PruneCase{10, 0}, PruneCase{11, 1}));

// --- the line capture ------------------------------------------------------------------------------------------

TEST_F(OnlineLoggerTest, MainThreadLinesAreCapturedWithLevelMessageAndTrace) {
    // Written before the logger exists and therefore not part of the session.
    Engine::Log::Info("before");
    const auto logger = StartAsStaff();
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "Create Logger"));
    // The logger's own start line is not captured, so there is no entry until another line
    // arrives.
    EXPECT_EQ(logger->GetCurrentLogsObject(), nullptr);

    Engine::Log::Info("hello");
    // Joined at once, so the order of the lines is fixed. This is an error, which would normally
    // be kept; it is left out because of its thread.
    std::thread([] { Engine::Log::Error("from a worker"); }).join();
    // Gives the next two lines a date 5 later than the first.
    Engine::Clock::AdvanceForTests(5);
    Engine::Log::Warning("careful");
    Engine::Log::Error("broken");

    const auto entry = logger->GetCurrentLogsObject();
    ASSERT_NE(entry, nullptr);
    const auto logs = entry->Get("logs");
    ASSERT_EQ(logs->Count(), 3);
    // Earlier lines, "Create Logger" included, and the worker's line are not there.
    const std::string stored = entry->ToString();
    EXPECT_EQ(stored.find("Create Logger"), std::string::npos);
    EXPECT_EQ(stored.find("worker"), std::string::npos);
    // Just the beginning is compared, up to the stack trace of the error, whose content depends on
    // the build. The info and warning lines have an empty trace. keepSession is true because of
    // the error.
    EXPECT_EQ(stored.rfind(R"({"keepSession":true,"sessionId":"","logs":[{"logDate":1700000000000,"type":"LOG",)"
                           R"("content":"hello","stackTrace":""},{"logDate":1700000000005,"type":"WARNING",)"
                           R"("content":"careful","stackTrace":""},{"logDate":1700000000005,"type":"ERROR",)"
                           R"("content":"broken","stackTrace":")",
                           0),
              0u)
        << stored;
    EXPECT_FALSE(logs->Get(2)->Get("stackTrace")->Value().empty());
}

// A log level, the text stored for it and whether one line of that level marks the session as
// kept.
struct KeepCase {
    Engine::LogType type;
    const char* name;
    bool keep;
};

class OnlineLoggerKeepTest : public OnlineLoggerTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(OnlineLoggerKeepTest, OnlyAnErrorOrAnExceptionKeepsTheSession) {
    const auto logger = StartAsStaff();
    // The line under test sits between two info lines, so it has index 1, and the last one shows
    // that a later harmless line does not take the mark away.
    Engine::Log::Info("first");
    Engine::Log::Write(GetParam().type, "the line");
    Engine::Log::Info("last");
    const auto entry = logger->GetCurrentLogsObject();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Get("keepSession")->AsBool(), GetParam().keep);
    EXPECT_EQ(entry->Get("logs")->Get(1)->Get("type")->Value(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Levels, OnlineLoggerKeepTest,
                         ::testing::Values(KeepCase{Engine::LogType::Assert, "ASSERT", false},
                                           KeepCase{Engine::LogType::Warning, "WARNING", false},
                                           KeepCase{Engine::LogType::Error, "ERROR", true},
                                           KeepCase{Engine::LogType::Exception, "EXCEPTION", true}));

// --- the player's game -----------------------------------------------------------------------------------------

TEST_F(OnlineLoggerTest, ThePlayersGameNeverStartsTheLogger) {
    // Wraps a plain memory store, so writes still work and their keys are recorded.
    auto store = std::make_shared<RecordingStore>(std::make_shared<Engine::MemoryPreferencesStore>());
    Engine::Preferences::Use(store);
    // No check is injected in this test, so the logger's regular staff check decides, with one
    // staff id configured.
    Engine::Settings::Set(VorbexerChecker::kStaffIdsSetting, "G:123456789");

    OnlineLogger::InstantiateOnGameStart();
    // Has to come before Instance, which creates the object.
    EXPECT_FALSE(OnlineLogger::HasInstance());
    // Made some other way, it stays inert.
    const auto inert = OnlineLogger::Instance();
    // In a running logger an error would be stored and would mark the session as kept, so this is
    // the line most likely to leave a trace.
    Engine::Log::Error("nobody keeps this");

    EXPECT_FALSE(log->Contains("Create Logger"));
    EXPECT_FALSE(DataSave::Exist(std::string(OnlineLogger::idStoreKey)));
    // Covers the whole start, not just the logger's own keys: nothing at all was written.
    EXPECT_TRUE(store->keys.empty());
    EXPECT_EQ(inert->cachedLogs, nullptr);
}

// --- the upload ------------------------------------------------------------------------------------------------

TEST_F(OnlineLoggerTest, TheFormCarriesTheWholeSessionAndASuccessForgetsIt) {
    // The expected form uses the device name at the top level, while the name inside "device" is
    // the model.
    Engine::SystemInfo::SetDeviceName("Ann's phone");
    Engine::SystemInfo::SetDeviceModel("Pixel 7");
    Engine::SystemInfo::SetDeviceUniqueIdentifier("dev-42");
    Engine::Application::SetIdentifier("com.example.gems");
    Engine::Application::SetProductName("Gems");
    SaveSession(1699990000000, 2, true);
    // The reply names a service, but the session went out whole and no second part has to follow
    // it.
    server.Serve("/services/", Reply::Json(R"({"service": {"id": "ignored"}})"));
    Relaunch();

    StartAsStaff();
    ASSERT_TRUE(UploadsFinished(1));

    ASSERT_EQ(server.RequestCount(), 1u);
    const auto request = server.Request(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/services/");
    EXPECT_EQ(request.FieldNames(), std::vector<std::string>{"update"});
    // The last logDate is the session's id, not the date of a line. The lines carry their own
    // dates, which Lines derived from kNow.
    EXPECT_EQ(*request.Field("update"),
              R"({"name":"Ann's phone","archive":true,"tags":["app"],"host":{"id":"com.example.gems","name":"Gems"},)"
              R"("data":{"logs":[{"logDate":1699999999001,"type":"LOG","content":"line 1","stackTrace":"at 1"},)"
              R"({"logDate":1699999999002,"type":"LOG","content":"line 2","stackTrace":"at 2"}],)"
              R"("device":{"id":"dev-42","name":"Pixel 7"},"logDate":1699990000000}})");

    EXPECT_TRUE(sent[0].success);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "[Online Logger] Logs with id 1699990000000 sent with success !"));
    // A success removes the entry, its key in the cache and the id in the list.
    EXPECT_EQ(Entry(1699990000000), nullptr);
    EXPECT_FALSE(DataCache::HasDataKey(Key(1699990000000)));
    EXPECT_FALSE(HasId(1699990000000));
}

TEST_F(OnlineLoggerTest, AHundredLinesRefusedWholeGoInTwoHalvesToTheServiceTheReplyNames) {
    const std::int64_t id = 1699990000000;
    SaveSession(id, 100, true);
    // Queued replies are used up in order: the whole session is refused as too large, then the
    // first half is accepted under a service id.
    server.Enqueue("/services/", Reply::Status(413));
    server.Enqueue("/services/", Reply::Json(R"({"service": {"id": "svc-7"}})"));
    // Held, so the stored entry can be examined between the two halves.
    server.Serve("/services/svc-7", Reply::Json("{}").Hold());
    Relaunch();

    StartAsStaff();
    ASSERT_TRUE(FramesUntil([&] { return server.HeldCount() == 1; }));

    // The refused request counts too: 100 lines at first, then 100 / 2, then the remaining 50.
    EXPECT_EQ(PartSizes(), (std::vector<int>{100, 50, 50}));
    EXPECT_EQ(Contents(1).front(), "line 1");
    EXPECT_EQ(Contents(1).back(), "line 50");
    // The entry now holds what is left and the service's id, and no longer counts as kept.
    const auto entry = Entry(id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->ToString(), R"({"sessionId":"svc-7","logs":)" + Lines(51, 100)->ToString() + "}");
    // The second half goes to the path built from the id in the reply.
    EXPECT_EQ(server.Request(2).path, "/services/svc-7");
    EXPECT_EQ(Contents(2).front(), "line 51");
    EXPECT_EQ(Contents(2).back(), "line 100");

    server.Release();
    ASSERT_TRUE(UploadsFinished(1));
    EXPECT_TRUE(sent[0].success);
    EXPECT_EQ(Entry(id), nullptr);
    EXPECT_FALSE(HasId(id));
}

TEST_F(OnlineLoggerTest, EachTooLargeReplyMakesTheNextPartSmaller) {
    const std::int64_t id = 1699990000000;
    SaveSession(id, 9, false);
    // Two refusals raise the divisor from 1 to 3, so the third attempt sends 9 / 3 lines.
    server.Enqueue("/services/", Reply::Status(413));
    server.Enqueue("/services/", Reply::Status(413));
    // The id is a number here and still becomes the path /services/77.
    server.Enqueue("/services/", Reply::Json(R"({"service": {"id": 77}})"));
    server.Serve("/services/77", Reply::Json(R"({"service": {"id": 77}})"));
    Relaunch();

    StartAsStaff();
    ASSERT_TRUE(UploadsFinished(1));

    // 9 / 1, 9 / 2, 9 / 3; then the remaining 6 / 2 and 3 / 1.
    EXPECT_EQ(PartSizes(), (std::vector<int>{9, 4, 3, 3, 3}));
    EXPECT_EQ(Contents(2), (std::vector<std::string>{"line 1", "line 2", "line 3"}));
    EXPECT_EQ(Contents(4), (std::vector<std::string>{"line 7", "line 8", "line 9"}));
    EXPECT_EQ(server.Request(3).path, "/services/77");
    EXPECT_TRUE(sent[0].success);
    EXPECT_FALSE(HasId(id));
}

// One failing upload: name labels the test, and message is the end of the expected warning.
struct FailureCase {
    const char* name;
    // When false, the host setting is emptied after the relaunch and status plays no part.
    bool hostSet;
    int status;
    const char* message;
};

class OnlineLoggerFailureTest : public OnlineLoggerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(OnlineLoggerFailureTest, AnotherFailureWarnsAndKeepsTheSessionForTheNextStart) {
    const auto& failure = GetParam();
    const std::int64_t id = 1699990000000;
    SaveSession(id, 3, false);
    server.SetDefault(Reply::Status(failure.status));
    Relaunch();
    // Must come before the start-up hook, which begins the uploads.
    if (!failure.hostSet) Engine::Settings::Set(OnlineLogger::kServiceHostSetting, "");
    // Taken as text before the start, to prove that a failed upload leaves the entry exactly as it
    // was.
    const std::string before = Entry(id)->ToString();

    StartAsStaff();
    // Without a host the failure happens inside the hook, before the callback is set, so there is
    // nothing to wait for.
    if (failure.hostSet) {
        ASSERT_TRUE(UploadsFinished(1));
        EXPECT_FALSE(sent.at(0).success);
    }

    // The warning names the address in use; without a host that is just the path.
    const std::string base = failure.hostSet ? ServiceBase() : "/services/";
    EXPECT_TRUE(log->HasLine(Engine::LogType::Warning, "[Online Logger] Failed to send log with id 1699990000000 to " +
                                                           base + " : " + failure.message));
    // A server error is not tried again in this launch, unlike a 413.
    EXPECT_EQ(server.RequestCount(), failure.hostSet ? 1u : 0u);
    ASSERT_NE(Entry(id), nullptr);
    EXPECT_EQ(Entry(id)->ToString(), before);
    EXPECT_TRUE(HasId(id));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, OnlineLoggerFailureTest,
    ::testing::Values(FailureCase{"ServerError", true, 500, "500 Internal Server Error"},
                      FailureCase{"NoHost", false, 200, "The log service host setting log-service-host is not set."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnlineLoggerTest, ALineTooLargeAloneEndsTheUploadAndKeepsWhatIsLeft) {
    const std::int64_t id = 1699990000000;
    SaveSession(id, 4, false);
    // Line 2 alone is more than the service takes: every part holding it is refused.
    server.Enqueue("/services/", Reply::Status(413));
    server.Enqueue("/services/", Reply::Status(413));
    server.Enqueue("/services/", Reply::Json(R"({"service": {"id": "svc-9"}})"));
    server.Serve("/services/svc-9", Reply::Status(413));
    Relaunch();

    StartAsStaff();
    ASSERT_TRUE(UploadsFinished(1));
    // Extra frames, so that any further attempt would show up in the request count.
    for (int i = 0; i < 10; ++i) Frame();

    // A part of a single line cannot be made smaller, so its 413 ends the upload.
    EXPECT_EQ(PartSizes(), (std::vector<int>{4, 2, 1, 1}));
    EXPECT_EQ(Contents(3), std::vector<std::string>{"line 2"});
    EXPECT_FALSE(sent[0].success);
    // The warning gives the base address even though the refused part went to the path of svc-9.
    EXPECT_TRUE(log->HasLine(Engine::LogType::Warning, "[Online Logger] Failed to send log with id 1699990000000 to " +
                                                           ServiceBase() + " : 413 Payload Too Large"));
    ASSERT_NE(Entry(id), nullptr);
    EXPECT_EQ(Entry(id)->ToString(), R"({"sessionId":"svc-9","logs":)" + Lines(2, 4)->ToString() + "}");
    EXPECT_TRUE(HasId(id));
}

TEST_F(OnlineLoggerTest, APartlyUploadedSessionNoLongerCountsAsKept) {
    const std::int64_t oldest = 1699990000000;
    SaveSession(oldest, 4, true);
    // The first half is accepted under svc-1 and the second fails with 503, so the session ends up
    // partly uploaded.
    server.Enqueue("/services/", Reply::Status(413));
    server.Enqueue("/services/", Reply::Json(R"({"service": {"id": "svc-1"}})"));
    server.Serve("/services/svc-1", Reply::Status(503));
    Relaunch();
    StartAsStaff();
    ASSERT_TRUE(UploadsFinished(1));
    ASSERT_NE(Entry(oldest), nullptr);
    // Either form will do: the field may be absent or hold false.
    EXPECT_TRUE(Entry(oldest)->Get("keepSession")->IsNull() || !Entry(oldest)->Get("keepSession")->AsBool());

    // With nine newer sessions that are not kept and the first launch's own (its warning line), the partly
    // uploaded one is the one too many.
    for (int i = 1; i <= 9; ++i) SaveSession(oldest + i, 1, false);
    // Held replies keep the uploads from finishing, so an entry that is gone was removed by the
    // pruning.
    server.SetDefault(Reply::Held());
    Relaunch();
    StartAsStaff();

    // Eleven sessions count as not kept: this one, the first launch's own and the nine new ones.
    // One has to go, and this is the oldest.
    EXPECT_EQ(Entry(oldest), nullptr);
    EXPECT_FALSE(HasId(oldest));
    for (int i = 1; i <= 9; ++i) EXPECT_TRUE(HasId(oldest + i));
}

} // namespace
