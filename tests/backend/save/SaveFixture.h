/*
 * Gives the saved-data tests a clean set of static services and a recording request layer. A test
 * calls FakeBackend(), sets `reply` or `refuse`, runs the service, then inspects `calls`; without
 * FakeBackend() no request layer is registered. Answers are already settled when they are
 * returned, so no waiting is needed.
 */
#pragma once

#include "backend/hooks/RequestHooks.h"
#include "backend/request/APIResponse.h"
#include "backend/save/DataSave.h"
#include "backend/save/UserDataSaver.h"
#include "tests/backend/cache/CacheFixture.h"

#include <string>
#include <vector>

namespace BackendTests {

// The cache fixture with the saved-data services reset, and a stand-in for the request layer that records what
// it is asked and answers with `reply` (or refuses when `refuse` is set).
class SaveFixture : public CacheFixture {
protected:
    using RequestHooks = Vorbex::Services::DevTools::Request::RequestHooks;
    using APIResponse = Vorbex::Services::DevTools::Request::APIResponse;

    struct Call {
        std::string kind; // "loader" or "post"
        std::string route;
        std::string parameters;
        Vorbex::Services::DevTools::Request::LoaderRequest request; // for the loader
        // Filled for both kinds; for the loader it repeats the flag inside `request`.
        bool needSDKInitialized = false;
    };

    void SetUp() override {
        CacheFixture::SetUp();
        ResetSave();
    }
    void TearDown() override {
        // The hooks hold lambdas that capture this fixture, so they have to go before the fixture
        // does.
        ResetSave();
        CacheFixture::TearDown();
    }
    static void ResetSave() {
        Vorbex::Services::CustomUserData::DataSave::ResetForTests();
        Vorbex::Services::CustomUserData::UserDataSaver::ResetForTests();
        RequestHooks::ResetForTests();
    }

    void Restart() {
        CacheFixture::Restart();
        Vorbex::Services::CustomUserData::DataSave::ResetForTests();
        Vorbex::Services::CustomUserData::UserDataSaver::ResetForTests();
    }

    // Registers the stand-in.
    void FakeBackend() {
        RequestHooks::SetLoaderGetOne([this](const Vorbex::Services::DevTools::Request::LoaderRequest& request) {
            // Recorded before the answer, so refused requests are counted as well. The parameters
            // are kept as text, which later changes to the JSON object cannot alter.
            calls.push_back({"loader", request.route, request.parameters ? request.parameters->ToString() : "", request,
                             request.needSDKInitialized});
            return Answer();
        });
        RequestHooks::SetPost([this](const std::string& route,
                                     const std::shared_ptr<Vorbex::Libs::JSON::JSONObject>& parameters,
                                     bool needSDKInitialized) {
            calls.push_back({"post", route, parameters ? parameters->ToString() : "", {}, needSDKInitialized});
            return Answer();
        });
    }

    RequestHooks::ResponsePromise Answer() {
        if (refuse) return RequestHooks::ResponsePromise::Rejected(std::runtime_error("refused"));
        return RequestHooks::ResponsePromise::Resolved(reply);
    }

    static std::shared_ptr<APIResponse> Reply(const std::string& text) {
        return std::make_shared<APIResponse>(Object(text));
    }

    // An exception_ptr can only be inspected by rethrowing it. It must not be null, and an
    // exception not derived from std::exception passes on to the caller.
    static std::string ErrorText(const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            return e.what();
        }
    }

    std::vector<Call> calls;
    // The same object is handed to each call until a test replaces it, so tests can compare
    // pointers. The default is a success with empty data.
    std::shared_ptr<APIResponse> reply = std::make_shared<APIResponse>();
    bool refuse = false;
};

} // namespace BackendTests
