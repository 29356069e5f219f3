// The administrator's organization creation and package download, over the scripted backend.

#include "backend/cache/DataCache.h"
#include "backend/request/VorbexError.h"
#include "devtools/buildtools/OrganizationController.h"
#include "devtools/buildtools/VorbexPackageManager.h"
#include "engine/settings/Application.h"
#include "tests/backend/application/AppFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vorbex::Services::DevTools::Cache::DataCache;
using Vorbex::Services::DevTools::Request::VorbexError;
using Vorbex::Services::Nimbrel::OrganizationController;
using Vorbex::Services::Nimbrel::VPM::VorbexPackageManager;

// Provides a selected application and a helper that opens member sessions. SetUp opens none,
// because some cases check what happens without one.
class AdminRoutesTest : public BackendTests::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The selected application gives the address its slug.
        DataCache::CacheOne<Application>("APPLICATION", std::make_shared<Application>(Object(R"({"slug": "gems"})")));
    }
    // The workspace's environment is whichever its settings name: both get a session.
    static void OpenSession() {
        OpenMember(ENVIRONMENT::STAGE);
        OpenMember(ENVIRONMENT::PRODUCTION);
    }
};

// The second reply carries a different name and slug, an icon and an application. None of these
// may reach the result, which keeps the two arguments, an unset icon and an empty application
// list.
TEST_F(AdminRoutesTest, CreateResolvesTheSentNameAndSlugWhateverTheReplyHolds) {
    OpenSession();
    for (const std::string& reply :
         {Success(), Success(R"({"name": "Other", "slug": "other", "icon_url": "https://x.test/i.png",
                                 "applications": [{"slug": "a"}]})")}) {
        SCOPED_TRACE(reply);
        // Cleared in each round because exactly one request is expected per reply.
        sent.clear();
        // The reply is captured by copy, so the handler does not depend on the loop variable.
        answer = [reply](const std::string&, const JSONObjectPtr&) { return reply; };
        auto create = OrganizationController::Create("Gem Works", "gem-works");
        ASSERT_TRUE(Settle(create));
        ASSERT_TRUE(create.IsResolved()) << ErrorText(create.Error());
        const auto& organization = create.Value();
        EXPECT_EQ(organization->Name, "Gem Works");
        EXPECT_EQ(organization->Slug, "gem-works");
        EXPECT_EQ(organization->IconURL, std::nullopt);
        EXPECT_TRUE(organization->Applications.empty());

        ASSERT_EQ(sent.size(), 1u);
        EXPECT_NE(sent[0].url.find("/api/admin/organization/create"), std::string::npos) << sent[0].url;
        EXPECT_EQ(sent[0].Field("name"), "Gem Works");
        EXPECT_EQ(sent[0].Field("slug"), "gem-works");
    }
}

// The case without a session has to come first, since a session opened in one round remains open
// in the next.
TEST_F(AdminRoutesTest, CreatePassesRefusalsOn) {
    struct Case {
        bool session;
        int code;
        std::string message;
    };
    for (const auto& c : {Case{false, 607, "You are not logged in."}, Case{true, 504, "No access"}}) {
        SCOPED_TRACE(c.message);
        if (c.session) OpenSession();
        sent.clear();
        // Without a session this answer is not used: the refusal comes before anything is sent,
        // with the same code and message that the case lists. That is why the number of sent
        // requests differs between the two cases.
        answer = [&c](const std::string&, const JSONObjectPtr&) { return Failure(c.code, c.message); };
        auto create = OrganizationController::Create("Gem Works", "gem-works");
        ASSERT_TRUE(Settle(create));
        ASSERT_TRUE(create.IsRejected());
        // An exception_ptr can only be inspected by rethrowing it. Catching the specific type
        // shows that the error code survives along with the message.
        try {
            std::rethrow_exception(create.Error());
        } catch (const VorbexError& e) {
            EXPECT_EQ(static_cast<int>(e.Code), c.code);
            EXPECT_EQ(std::string(e.what()), c.message);
        } catch (...) {
            ADD_FAILURE() << "not the request layer's error";
        }
        EXPECT_EQ(sent.size(), c.session ? 1u : 0u);
    }
}

// The address is opened exactly as the reply gives it, query part included.
TEST_F(AdminRoutesTest, DownloadOpensTheNewestVersionsAddress) {
    OpenSession();
    answer = [](const std::string&, const JSONObjectPtr&) {
        return Success(R"({"last_version": {"version": "2.1.0", "url": "https://packages.test/sdk-2.1.0.tgz?k=1"}})");
    };
    auto download = VorbexPackageManager::DownloadLastPackage("vorbex.sdk");
    ASSERT_TRUE(Settle(download));
    ASSERT_TRUE(download.IsResolved());
    EXPECT_TRUE(download.Value());
    EXPECT_EQ(Engine::Application::OpenedUrls(),
              std::vector<std::string>{"https://packages.test/sdk-2.1.0.tgz?k=1"});
    ASSERT_EQ(sent.size(), 1u);
    // The path starts with the slug of the application cached in SetUp, here gems, whereas
    // creating an organization uses a path under /api/admin.
    EXPECT_NE(sent[0].url.find("/gems/admin/package/get_last_version"), std::string::npos) << sent[0].url;
    EXPECT_EQ(sent[0].Field("package_id"), "vorbex.sdk");
    // Failures of the download are reported through the error log, so a success must leave it
    // without errors.
    EXPECT_EQ(log->Count(Engine::LogType::Error), 0u);
}

// A caller sees only false, whatever went wrong; the reason is found in the error log alone.
TEST_F(AdminRoutesTest, EveryDownloadFailureIsLoggedAndGivesFalseWithNothingOpened) {
    struct Case {
        const char* what;
        bool session;
        std::string reply;
        const char* logged;
    };
    // The cases move inward step by step: no session, an error reply, no last_version, a version
    // without url, and an empty url. The last three share one message. The case without a session
    // leads because later rounds leave theirs open.
    const std::vector<Case> cases = {
        {"no member session", false, Success(), "You are not logged in."},
        {"a backend error", true, Failure(404, "Unknown package"), "Unknown package"},
        {"a reply without an address", true, Success(), "no download address"},
        {"a version without an address", true, Success(R"({"last_version": {"version": "2.1.0"}})"),
         "no download address"},
        {"an empty address", true, Success(R"({"last_version": {"url": ""}})"), "no download address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.session) OpenSession();
        // Several cases expect the same message, so without clearing, an entry from an earlier
        // round could satisfy the check.
        log->Clear();
        answer = [&c](const std::string&, const JSONObjectPtr&) { return c.reply; };
        auto download = VorbexPackageManager::DownloadLastPackage("vorbex.sdk");
        ASSERT_TRUE(Settle(download));
        ASSERT_TRUE(download.IsResolved()) << "it never rejects";
        EXPECT_FALSE(download.Value());
        EXPECT_TRUE(log->Contains(Engine::LogType::Error, c.logged));
        // The opened addresses are not cleared between rounds, so this check also covers the
        // rounds before it.
        EXPECT_TRUE(Engine::Application::OpenedUrls().empty());
    }
}

} // namespace
