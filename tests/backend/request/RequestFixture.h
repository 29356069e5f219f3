/*
 * Sets up the request layer with its neighbours replaced: fakes stand in for the startup gate, the
 * application, the session and the members, and a scripted transport answers in place of the
 * network. A test queues replies, sends through the request layer, and then looks at the recorded
 * forms and at what the fakes noted. The fakes are shared with RequestServices, so a test can
 * change them after SetUp and the next request sees it. Static state is reset before and after
 * each test, and the settings are filled in after that reset.
 */
#pragma once

#include "backend/hooks/RequestHooks.h"
#include "backend/language/LanguageConverter.h"
#include "backend/loader/DataLoader.h"
#include "backend/packaged/StreamingAssets.h"
#include "backend/request/Encryption.h"
#include "backend/request/RequestHandler.h"
#include "backend/request/RequestServices.h"
#include "backend/settings/WorkspaceSettings.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SystemInfo.h"
#include "engine/web/WebTransport.h"
#include "tests/backend/cache/CacheFixture.h"
#include "tests/support/FrameFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace BackendTests {

using ENVIRONMENT = Vorbex::Services::Nimbrel::WorkspaceSettings::ENVIRONMENT;
namespace Request = Vorbex::Services::DevTools::Request;

// Fixture signing secrets (never used outside tests).
inline constexpr const char* kTestSigningKey = "k3yF0rT3st5OnlyAbCdEfGhIjKlMnOpQ";
// Ten characters, one for each digit from 0 to 9.
inline constexpr const char* kTestSigningDigits = "QwErTyUiOp";

using TestSupport::ErrorMessage;

// The backend code of a rejection; nullopt when it is no VorbexError.
template <class T>
std::optional<int> ErrorCode(const Engine::Promise<T>& promise) {
    // Call it on a rejected promise: rethrowing needs a non-null error.
    try {
        std::rethrow_exception(promise.Error());
    } catch (const Request::VorbexError& e) {
        return static_cast<int>(e.Code);
    } catch (...) {
        return std::nullopt;
    }
}

// A form as it was handed to the transport: its fields in order, as their sent texts.
struct SentRequest {
    std::string url;
    // A list of pairs and not a map, because the order in which fields are sent is part of what
    // tests compare.
    std::vector<std::pair<std::string, std::string>> fields;
    std::int32_t timeout = 0;
    std::shared_ptr<Request::FormFile> file;

    // Gives the first field of that name; nullopt means it was not sent, which differs from an
    // empty text.
    std::optional<std::string> Field(const std::string& name) const {
        for (const auto& [key, value] : fields)
            if (key == name) return value;
        return std::nullopt;
    }
    std::vector<std::string> FieldNames() const {
        std::vector<std::string> names;
        for (const auto& field : fields) names.push_back(field.first);
        return names;
    }
};

// Answers each request from a script, in order: a JSON reply, a transport failure, or a reply held until the
// test releases it. Records every form it was given.
class ScriptedTransport {
public:
    // The text is parsed when a request takes this step, not here.
    void Reply(std::string json) { script_.push_back({std::move(json), std::nullopt, false}); }
    void Fail(std::string message) { script_.push_back({std::string(), std::move(message), false}); }
    void Hold() { script_.push_back({std::string(), std::nullopt, true}); }
    // The oldest held request gets its answer.
    void Release(const std::string& json) {
        // A request must be held at this point, as front() on an empty queue is undefined. The
        // promise is taken off the queue before it is settled, so a handler that sends another
        // request finds the queue already moved on.
        auto promise = held_.front();
        held_.pop_front();
        promise.Resolve(Vorbex::Libs::JSON::JSON::Parse(json));
    }
    void ReleaseWithFailure(const std::string& message) {
        auto promise = held_.front();
        held_.pop_front();
        promise.Reject(std::runtime_error(message));
    }

    Request::RequestHandler::Transport Handler() {
        // The handler keeps a pointer to this object, which must neither move nor go away while
        // the handler is installed.
        return [this](const std::string& url, const std::shared_ptr<Vorbex::Libs::JSON::JSONObject>& form,
                      std::int32_t timeout, const std::shared_ptr<Request::FormFile>& file) {
            SentRequest sent{url, {}, timeout, file};
            // Values are turned into text now, so later changes to the form don't alter the
            // record.
            for (const auto& [key, value] : *form) sent.fields.emplace_back(key, value->Stringified());
            // Recorded before the script is consulted, so a request without a scripted reply shows
            // up in Sent() too.
            sent_.push_back(std::move(sent));
            Engine::Promise<Vorbex::Libs::JSON::JSONNodePtr> promise;
            if (script_.empty()) {
                // A request more than the script expects fails at once instead of hanging the
                // test.
                promise.Reject(std::runtime_error("no scripted reply"));
                return promise;
            }
            // Copied, because pop_front destroys the element.
            Step step = script_.front();
            script_.pop_front();
            // The promise goes back to the caller unsettled, and the queued copy settles it on
            // release.
            if (step.held) held_.push_back(promise);
            else if (step.failure) promise.Reject(std::runtime_error(*step.failure));
            else promise.Resolve(Vorbex::Libs::JSON::JSON::Parse(step.json));
            return promise;
        };
    }

    const std::vector<SentRequest>& Sent() const { return sent_; }

private:
    // A held step ignores the other two fields; otherwise a failure takes precedence over the
    // JSON.
    struct Step {
        std::string json;
        std::optional<std::string> failure;
        bool held = false;
    };
    std::deque<Step> script_;
    std::deque<Engine::Promise<Vorbex::Libs::JSON::JSONNodePtr>> held_;
    std::vector<SentRequest> sent_;
};

// Notes the flags of each call and answers at once, with a valid login unless the test has set a
// failure.
class FakeGate : public Request::IStartupGate {
public:
    struct Call {
        bool autoCreateAccount;
        bool isAdmin;
        bool isSDKInit;
    };
    Engine::Promise<std::shared_ptr<Request::LoginResponse>> Init(bool autoCreateAccount, bool isAdmin,
                                                                  bool isSDKInit) override {
        calls.push_back({autoCreateAccount, isAdmin, isSDKInit});
        using Result = Engine::Promise<std::shared_ptr<Request::LoginResponse>>;
        if (failure) return Result::Rejected(std::runtime_error(*failure));
        return Result::Resolved(Request::LoginResponse::ValidResponse());
    }
    std::vector<Call> calls;
    std::optional<std::string> failure;
};

class FakeApplication : public Request::IApplicationSource {
public:
    Engine::Promise<std::optional<Request::SelectedApplication>> GetSelectedApplication(bool isAdmin) override {
        askedAsAdmin.push_back(isAdmin);
        // With no application set this resolves with nullopt; it does not reject.
        return Engine::Promise<std::optional<Request::SelectedApplication>>::Resolved(application);
    }
    std::optional<Request::SelectedApplication> application;
    std::vector<bool> askedAsAdmin;
};

class FakeSession : public Request::ISessionSource {
public:
    std::string DeviceId() const override { return deviceId; }
    std::optional<std::string> Id() const override { return id; }
    std::optional<std::string> Token() const override { return token; }
    // Forgets the id and the token but keeps the device id, and counts the calls so that a test
    // can tell a closed session from one that was never open.
    void Close() override {
        id.reset();
        token.reset();
        ++closed;
    }
    std::string deviceId = "device-1";
    std::optional<std::string> id;
    std::optional<std::string> token;
    int closed = 0;
};

class FakeMembers : public Request::IMemberSessions {
public:
    bool IsSessionOpen(ENVIRONMENT environment) const override { return GetSession(environment).IsOpen(); }
    Request::MemberCredentials GetSession(ENVIRONMENT environment) const override {
        const auto found = sessions.find(environment);
        if (found != sessions.end()) return found->second;
        // Without a stored session the credentials carry just the device id, with neither id nor
        // token. Callers get a copy, so changing it does not affect the stored session.
        return Request::MemberCredentials{"ADMIN_device-1", std::nullopt, std::nullopt};
    }
    void LogOut(ENVIRONMENT environment) override {
        // Noted even when no session was open for that environment.
        loggedOut.push_back(environment);
        sessions.erase(environment);
    }
    // Replaces the session already stored for that environment.
    void Open(ENVIRONMENT environment, std::string id, std::string token) {
        sessions[environment] = Request::MemberCredentials{"ADMIN_member-device", std::move(id), std::move(token)};
    }
    std::map<ENVIRONMENT, Request::MemberCredentials> sessions;
    std::vector<ENVIRONMENT> loggedOut;
};

// The request layer on a fresh engine: workspace settings for `environment`, the signing secrets set, the
// later modules played by fakes and the transport scripted (UseRealTransport sends over HTTP instead).
class RequestFixture : public CacheFixture {
protected:
    void SetUp() override {
        CacheFixture::SetUp();
        // This clears Engine::Settings, so the keys and hosts have to be set after it.
        ResetRequestLayer();
        Engine::Settings::Set(Vorbex::Services::DevTools::Encryption::kKeySetting, kTestSigningKey);
        Engine::Settings::Set(Vorbex::Services::DevTools::Encryption::kDigitsSetting, kTestSigningDigits);
        Engine::Settings::Set(Vorbex::Services::Nimbrel::WorkspaceSettings::kProductionHostSetting, "prod.test");
        Engine::Settings::Set(Vorbex::Services::Nimbrel::WorkspaceSettings::kStageHostSetting, "stage.test");
        UseWorkspace(ENVIRONMENT::PRODUCTION);
        // The fakes go in after the reset, which would otherwise drop them again.
        Request::RequestServices::SetStartupGate(gate);
        Request::RequestServices::SetApplicationSource(application);
        Request::RequestServices::SetSessionSource(session);
        Request::RequestServices::SetMemberSessions(members);
        Request::RequestHandler::SetTransportForTests(transport.Handler());
    }

    void TearDown() override {
        // Runs while the fixture's members still exist, because the installed handler points into
        // `transport`.
        ResetRequestLayer();
        CacheFixture::TearDown();
    }

    static void ResetRequestLayer() {
        Request::RequestHandler::ResetForTests();
        Request::RequestServices::ResetForTests();
        Request::RequestHooks::ResetForTests();
        Vorbex::Services::DevTools::DataLoader::ResetForTests();
        Vorbex::Services::DevTools::Language::LanguageConverter::ResetForTests();
        Vorbex::Tools::Plexa::StreamingAssets::ResetForTests();
        Engine::WebTransport::ResetForTests();
        Engine::Settings::ResetForTests();
    }

    // The workspace settings the sender reads, stored as the cache holds them.
    static void UseWorkspace(ENVIRONMENT environment, std::int32_t requestTimeout = 5000) {
        auto settings = std::make_shared<Vorbex::Services::Nimbrel::WorkspaceSettings>();
        settings->Environment = environment;
        settings->LocalIP = "local.test";
        settings->RequestTimeout = requestTimeout;
        Vorbex::Services::DevTools::Cache::DataCache::CacheOne<Vorbex::Services::Nimbrel::WorkspaceSettings>(
            std::string(Vorbex::Services::Nimbrel::WorkspaceSettings::CACHE_KEY), settings, -1,
            Vorbex::Services::DevTools::Cache::TIME_UNIT::Milliseconds, true);
    }

    // From here on requests bypass the script, so nothing more is added to transport.Sent().
    void UseRealTransport() { Request::RequestHandler::SetTransportForTests(nullptr); }

    // Steps frames, letting sockets work in between, until the promise settles (the limit guards a hung test).
    template <class T>
    static void Settle(const Engine::Promise<T>& promise) {
        // A fatal failure here leaves this function but not the calling test, which continues with
        // an unsettled promise.
        ASSERT_TRUE(TestSupport::SettleByFrames(promise, 0.25)) << "the request never settled";
    }

    ScriptedTransport transport;
    std::shared_ptr<FakeGate> gate = std::make_shared<FakeGate>();
    std::shared_ptr<FakeApplication> application = std::make_shared<FakeApplication>();
    std::shared_ptr<FakeSession> session = std::make_shared<FakeSession>();
    std::shared_ptr<FakeMembers> members = std::make_shared<FakeMembers>();
};

} // namespace BackendTests
