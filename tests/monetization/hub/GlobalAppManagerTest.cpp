/*
 * Checks how the hub list is fetched and split: a request waits for the startup gate, is posted to
 * the hub route, and its records are divided into this application's own model and a list of the
 * others. The split follows the slug of the packaged application record. Both results live in
 * static state, which is why they are reset around each test. The fixture supplies a local server
 * and a gate the test can hold shut, so request counts show when a cached result was used.
 */
#include "monetization/hub/GlobalAppManager.h"

#include "backend/request/IStartupGate.h"
#include "backend/request/RequestServices.h"
#include "tests/monetization/crosspromotion/CrossPromotionFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace MonetizationTests {
namespace {

using testing::ElementsAre;
using testing::Pair;
using Vorbex::Services::DevTools::Request::IStartupGate;
using Vorbex::Services::DevTools::Request::LoginResponse;
using Vorbex::Services::DevTools::Request::RequestServices;
using Vorbex::Services::MetaGame::HubApps::GlobalAppManager;

// Lets every request through, at once or when the test opens it.
class PassGate : public IStartupGate {
public:
    using Answer = Engine::Promise<std::shared_ptr<LoginResponse>>;
    // While held, callers get a copy of the one pending promise, so a single Open releases them
    // together. Otherwise the answer is already resolved.
    Answer Init(bool, bool, bool) override {
        ++calls;
        return held ? pending : Answer::Resolved(LoginResponse::ValidResponse());
    }
    void Open() {
        // Cleared before resolving, so a call made from a continuation of the promise passes
        // straight through.
        held = false;
        pending.Resolve(LoginResponse::ValidResponse());
    }
    int calls = 0;
    bool held = false;
    Answer pending;
};

class GlobalAppManagerTest : public CrossPromotionServerFixture {
protected:
    // The leading segment is the slug from the record packaged in SetUp. With no application
    // record the request goes to /api/application/get/hub instead.
    static constexpr const char* kRoute = "/own-slug/application/get/hub";

    void SetUp() override {
        CrossPromotionServerFixture::SetUp();
        GlobalAppManager::ResetForTests();
        PackageRecord(R"({"slug": "own-slug"})");
        RequestServices::SetStartupGate(gate);
    }
    void TearDown() override {
        GlobalAppManager::ResetForTests();
        CrossPromotionServerFixture::TearDown();
    }

    // The name also forms the icon address and the click link. Nothing is escaped, so both
    // arguments must be plain text that needs no JSON quoting.
    static std::string HubRecord(const std::string& name, const std::string& slug) {
        return R"({"name": ")" + name + R"(", "slug": ")" + slug + R"(", "icon_url": "https://media.test/)" + name +
               R"(.png", "cross_promotion_config": {"links": {"android": "https://click.test/)" + name + R"("}}})";
    }
    // Wraps the records in a success envelope. The separator is added only when the list already
    // holds text, so two records give "a, b" and none gives an empty array.
    static std::string Reply(const std::vector<std::string>& records) {
        std::string list;
        for (const auto& record : records) list += (list.empty() ? "" : ", ") + record;
        return R"({"status": 1, "data": {"applications": [)" + list + "]}}";
    }
    // Own, two others and a record without an icon.
    static std::string FullReply() {
        // "Broken" sits between valid records to show that a record lacking its icon is skipped
        // without stopping the ones after it.
        return Reply({HubRecord("Gem", "gem-slug"), HubRecord("Own", "own-slug"), R"({"name": "Broken", "slug": "b"})",
                      HubRecord("Ruby", "ruby-slug")});
    }
    static std::vector<std::string> Names(const GlobalAppManager::AppList& list) {
        std::vector<std::string> names;
        for (const auto& model : *list) names.push_back(model->Name.value_or("<none>"));
        return names;
    }

    // Shared with RequestServices, so a test can change the gate after it has been installed.
    std::shared_ptr<PassGate> gate = std::make_shared<PassGate>();
};

TEST_F(GlobalAppManagerTest, TheHubKeepsThisApplicationApartFromTheOthers) {
    server.Serve(kRoute, TestSupport::Reply::Json(FullReply()));
    gate->held = true;

    auto load = GlobalAppManager::InitApps();
    // Five steps of 0.25 give the load 1.25 seconds in which it could wrongly send something.
    for (int i = 0; i < 5; ++i) Engine::FrameLoop::Step(0.25);
    EXPECT_EQ(server.RequestCount(), 0u) << "nothing is sent before the gate opens";
    gate->Open();
    ASSERT_TRUE(Settle(load));
    ASSERT_TRUE(load.IsResolved()) << ErrorText(load.Error());
    EXPECT_TRUE(load.Value());

    ASSERT_EQ(server.RequestCount(), 1u);
    const auto request = server.Request(0);
    EXPECT_EQ(request.path, kRoute);
    ASSERT_FALSE(request.fields.empty());
    EXPECT_THAT(request.fields.front(), Pair("prefix", "Trunel"));
    EXPECT_EQ(gate->calls, 1);

    ASSERT_TRUE(GlobalAppManager::thisApp());
    EXPECT_EQ(GlobalAppManager::thisApp()->Name, "Own");
    EXPECT_EQ(GlobalAppManager::thisApp()->AdsFormat, "hub_feature");
    ASSERT_TRUE(GlobalAppManager::apps());
    // Reply order is kept, with "Own" taken out and "Broken" dropped.
    EXPECT_THAT(Names(GlobalAppManager::apps()), ElementsAre("Gem", "Ruby"));
    EXPECT_EQ(GlobalAppManager::apps()->front()->AdsFormat, "hub_feature");

    // Both are loaded now: no further request.
    auto own = GlobalAppManager::GetThisApp("ignored");
    auto others = GlobalAppManager::GetOtherApps("ignored");
    ASSERT_TRUE(own.IsResolved());
    ASSERT_TRUE(others.IsResolved());
    // The same pointers come back, so these are the stored results and not equal copies.
    EXPECT_EQ(own.Value(), GlobalAppManager::thisApp());
    EXPECT_EQ(others.Value(), GlobalAppManager::apps());
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(GlobalAppManagerTest, WithNoApplicationRecordLoadedEveryPassingRecordIsAnOtherOne) {
    // Without a record there is no own slug to compare with, so "Own" has nothing to match and
    // stays among the others.
    RequestServices::SetApplicationSource(nullptr);
    ASSERT_EQ(ApplicationController::GetApplication(), nullptr);
    server.Serve("/api/application/get/hub", TestSupport::Reply::Json(FullReply()));

    auto others = GlobalAppManager::GetOtherApps("");
    ASSERT_TRUE(Settle(others));
    ASSERT_TRUE(others.IsResolved()) << ErrorText(others.Error());
    EXPECT_THAT(Names(others.Value()), ElementsAre("Gem", "Own", "Ruby"));
    EXPECT_EQ(GlobalAppManager::thisApp(), nullptr);
}

TEST_F(GlobalAppManagerTest, GetThisAppAsksAgainWhileItIsNotFound) {
    server.Serve(kRoute, TestSupport::Reply::Json(Reply({HubRecord("Gem", "gem-slug")})));
    // Not finding the application is a success with a null value, and that null is not cached: the
    // request count grows to 1, then 2.
    for (std::size_t call = 1; call <= 2; ++call) {
        auto own = GlobalAppManager::GetThisApp("");
        ASSERT_TRUE(Settle(own));
        ASSERT_TRUE(own.IsResolved()) << ErrorText(own.Error());
        EXPECT_EQ(own.Value(), nullptr);
        EXPECT_EQ(server.RequestCount(), call);
    }
    server.Serve(kRoute, TestSupport::Reply::Json(FullReply()));
    auto own = GlobalAppManager::GetThisApp("");
    ASSERT_TRUE(Settle(own));
    ASSERT_TRUE(own.Value());
    EXPECT_EQ(own.Value()->Name, "Own");
    // Two fruitless calls plus this one make three requests.
    EXPECT_EQ(server.RequestCount(), 3u);
}

TEST_F(GlobalAppManagerTest, AFailedPostKeepsTheListsAndReachesTheCaller) {
    server.Serve(kRoute, TestSupport::Reply::Json(FullReply()));
    auto first = GlobalAppManager::InitApps();
    ASSERT_TRUE(Settle(first));
    const auto own = GlobalAppManager::thisApp();
    const auto others = GlobalAppManager::apps();
    ASSERT_TRUE(own);
    ASSERT_TRUE(others);

    struct Case {
        const char* what;
        TestSupport::Reply reply;
        // An empty message means only the rejection is checked, not its text.
        std::string message;
    };
    // The cases fail at different stages: the backend's own status, the HTTP layer, and the
    // reading of a record after the reply arrived intact.
    const Case cases[] = {
        {"backend error", TestSupport::Reply::Json(R"({"status": 0, "errors": [{"code": 100, "message": "Boom"}]})"),
         "Boom"},
        {"HTTP failure", TestSupport::Reply::Status(500), ""},
        // A creative without an id stops the reading: the lists are not half replaced.
        {"unreadable record",
         TestSupport::Reply::Json(Reply({HubRecord("New", "new-slug"),
                                         R"({"name": "Bad", "icon_url": "i", "cross_promotion_config": {"links": )"
                                         R"({"android": "l"}}, "cross_promotion_medias": {"hub_feature": )"
                                         R"({"creatives": [{"url": "u"}]}}})"})),
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the reply served for the route before, so each case meets its own failure.
        server.Serve(kRoute, c.reply);
        auto failed = GlobalAppManager::InitApps();
        ASSERT_TRUE(Settle(failed));
        ASSERT_TRUE(failed.IsRejected());
        if (!c.message.empty()) {
            EXPECT_EQ(ErrorText(failed.Error()), c.message);
        }
        // Comparing pointers proves the lists were not rebuilt. In the last case "New" is readable
        // and comes first, yet must not appear, so results are stored only after the whole reply
        // has been read.
        EXPECT_EQ(GlobalAppManager::thisApp(), own);
        EXPECT_EQ(GlobalAppManager::apps(), others);
        EXPECT_THAT(Names(GlobalAppManager::apps()), ElementsAre("Gem", "Ruby"));
    }

    // The route still serves the unreadable reply, so after the reset there is neither an old list
    // to fall back on nor a new one.
    GlobalAppManager::ResetForTests();
    auto rejected = GlobalAppManager::GetOtherApps("");
    ASSERT_TRUE(Settle(rejected));
    EXPECT_TRUE(rejected.IsRejected());
    EXPECT_EQ(GlobalAppManager::apps(), nullptr);
}

} // namespace
} // namespace MonetizationTests
