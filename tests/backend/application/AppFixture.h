/*
 * Sets up the application, member and SDK services against two named hosts and a scripted
 * transport, so tests can drive them without a network. A request made by a service reaches the
 * transport lambda, which appends it to `sent` and parses the text returned by `answer` as the
 * reply. Tests steer the flow by packaging an "application.json", opening member sessions and
 * replacing `answer`. The services keep static state, so it is reset both before and after each
 * test.
 */
#pragma once

#include "backend/application/ApplicationController.h"
#include "backend/loader/DataLoader.h"
#include "backend/member/MemberController.h"
#include "backend/request/RequestHandler.h"
#include "backend/request/RequestServices.h"
#include "backend/sdk/SDK.h"
#include "engine/settings/Application.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SystemInfo.h"
#include "foundation/json/JSON.h"
#include "tests/backend/packaged/PackagedFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BackendTests {

// One form the scripted backend received.
struct SentForm {
    std::string url;
    // Shares the object handed to the transport instead of copying it, so a change made to that
    // form after sending would show here too.
    std::shared_ptr<Vorbex::Libs::JSON::JSONObject> form;

    std::string Field(const std::string& key) const {
        return Vorbex::Libs::JSON::JSONNode::ToText(form->Get(key)).value_or("<none>");
    }
    bool Has(const std::string& key) const { return form->Has(key); }
};

// The packaged fixture with the application, member and gate services installed into the request layer, the
// backend hosts set, and a scripted transport: each form is recorded and answered by `answer` (by default a
// success with empty data).
class AppFixture : public PackagedFixture {
protected:
    using JSONObjectPtr = std::shared_ptr<Vorbex::Libs::JSON::JSONObject>;
    using Application = Vorbex::Services::Nimbrel::Application;
    using ApplicationController = Vorbex::Services::Nimbrel::ApplicationController;
    using MemberController = Vorbex::Services::Nimbrel::MemberController;
    using ENVIRONMENT = Vorbex::Services::Nimbrel::WorkspaceSettings::ENVIRONMENT;
    using SDK = Vorbex::SDK;

    // The hosts differ so that a test can tell from the recorded URL which environment was asked.
    static constexpr const char* kProductionHost = "prod.backend.test";
    static constexpr const char* kStageHost = "stage.backend.test";

    void SetUp() override {
        PackagedFixture::SetUp();
        // Must come before the version, device id and hosts are set, because the reset also clears
        // SystemInfo and would wipe the id.
        ResetServices();
        Engine::Application::SetVersion("4.5.6");
        Engine::SystemInfo::SetDeviceUniqueIdentifier("device-7");
        // The sessions take the device id when they are made.
        MemberController::ResetForTests();
        Engine::Settings::Set("backend-production-host", kProductionHost);
        Engine::Settings::Set("backend-stage-host", kStageHost);
        ApplicationController::Install();
        MemberController::Install();
        SDK::Install();
        Vorbex::Services::DevTools::Request::RequestHandler::SetTransportForTests(
            [this](const std::string& url, const JSONObjectPtr& form, std::int32_t, const auto&) {
                // The form is recorded before `answer` runs, so a script can already find the
                // current request in `sent`. `answer` is looked up on each call, which lets a test
                // replace it at any time after SetUp.
                sent.push_back(SentForm{url, form});
                return Engine::Promise<Vorbex::Libs::JSON::JSONNodePtr>::Resolved(
                    Vorbex::Libs::JSON::JSON::Parse(answer(url, form)));
            });
    }

    void TearDown() override {
        // The transport lambda holds `this`, so the request layer is reset while the fixture still
        // exists, and before the base fixture takes down what the services rest on.
        ResetServices();
        PackagedFixture::TearDown();
    }

    static void ResetServices() {
        Vorbex::Services::DevTools::Request::RequestHandler::ResetForTests();
        Vorbex::Services::DevTools::Request::RequestServices::ResetForTests();
        Vorbex::Services::DevTools::DataLoader::ResetForTests();
        ApplicationController::ResetForTests();
        MemberController::ResetForTests();
        SDK::ResetForTests();
        Engine::SystemInfo::ResetForTests();
    }

    // A packaged "application.json" holding one record.
    void PackageRecord(const std::string& recordJson) { Package("[" + recordJson + "]"); }
    // Writes the content unchanged, so the caller supplies the surrounding array; this allows
    // cases such as "[]", which PackageRecord cannot express.
    void Package(const std::string& content) {
        Write(Vorbex::Tools::Plexa::StreamingAssets::GetStreamingAssetPath("application.json"), content);
    }
    bool Packaged() const {
        return Exists(Vorbex::Tools::Plexa::StreamingAssets::GetStreamingAssetPath("application.json"));
    }

    // A member session of that environment, open.
    static void OpenMember(ENVIRONMENT environment, const std::string& id = "m-1", const std::string& token = "t-1") {
        (*MemberController::SESSIONS().Find(environment))
            ->Open(Object(R"({"id": ")" + id + R"(", "token": ")" + token + R"("})"));
    }

    // The application record as selected after loading it as a player.
    std::shared_ptr<Application> LoadAsPlayer() {
        // Passing false selects the player's path. A rejected load returns null, and the
        // expectation on Settle does not stop the test, so callers that dereference the result
        // need a record to be available.
        auto load = ApplicationController::GetSelectedApplication(false);
        EXPECT_TRUE(Settle(load));
        return load.IsResolved() ? load.Value() : nullptr;
    }

    // The data is pasted in as raw JSON, so it must be a complete value.
    static std::string Success(const std::string& data = "{}") { return R"({"status": 1, "data": )" + data + "}"; }
    // The message is not escaped, so it must not contain quotes or backslashes. Failure(504, "No
    // access") gives {"status": 0, "errors": [{"code": 504, "message": "No access"}]}.
    static std::string Failure(int code, const std::string& message) {
        return R"({"status": 0, "errors": [{"code": )" + std::to_string(code) + R"(, "message": ")" + message + R"("}]})";
    }

    std::vector<SentForm> sent;
    std::function<std::string(const std::string& url, const JSONObjectPtr& form)> answer =
        [](const std::string&, const JSONObjectPtr&) { return Success(); };
};

} // namespace BackendTests
