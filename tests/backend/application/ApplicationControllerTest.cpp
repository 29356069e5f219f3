/*
 * Exercises the life of the selected application record: loading, updating, deselecting, selecting
 * and creating. A load takes a valid "APPLICATION" cache entry first and otherwise the packaged
 * file, and an administrator's load also asks the backend by slug. Loads share one promise until a
 * rejection or a reset, so the order of calls within a test matters. The tests settle each
 * promise, then compare the record the controller holds with the forms in `sent` and with the
 * cache.
 */
#include "backend/application/ApplicationController.h"
#include "backend/application/IBuildTeam.h"
#include "backend/cache/DataCache.h"
#include "engine/settings/Clock.h"
#include "tests/backend/application/AppFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace BackendTests {
namespace {

using Vorbex::Services::DevTools::Cache::DataCache;
using Vorbex::Services::DevTools::Cache::TIME_UNIT;
using Vorbex::Services::DevTools::Request::VorbexError;
using Vorbex::Services::Nimbrel::IBuildTeam;
using Vorbex::Services::Nimbrel::WorkspaceSettings;

// The version differs from the "4.5.6" set by the fixture, which keeps a packaged record
// distinguishable from a default one. The keystore values and the "shop" module are there for the
// update tests, which follow them into the form and the cache.
constexpr const char* kRecord = R"({"name": "Gems", "slug": "gems", "orgSlug": "dovix", "versionNumber": "1.2.3",
    "keystoreName": "ks", "keystorePass": "secret", "liveOps": {"speed": 2},
    "modules": {"shop": {"starting_inventory": "pack"}}})";

class ApplicationControllerTest : public AppFixture {};

TEST_F(ApplicationControllerTest, LoadsThePackagedRecordOnceAndSharesTheLoad) {
    PackageRecord(kRecord);
    const auto first = ApplicationController::GetSelectedApplication(false);
    const auto second = ApplicationController::GetSelectedApplication(true);
    // Both calls are made before anything is settled, and the second asks as an administrator, yet
    // it gets the first call's promise. Whoever asks first decides how the record is loaded.
    EXPECT_TRUE(first == second);
    ASSERT_TRUE(Settle(first));
    ASSERT_TRUE(first.IsResolved());
    EXPECT_EQ(first.Value()->Slug, "gems");
    EXPECT_EQ(ApplicationController::GetApplication(), first.Value());
    // The player's load never asks the backend, even for a later administrator.
    EXPECT_TRUE(ApplicationController::GetSelectedApplication(true) == first);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ApplicationControllerTest, AValidCacheEntryWinsAndAnExpiredOneIsIgnored) {
    PackageRecord(kRecord);
    auto cached = std::make_shared<Application>(Object(R"({"slug": "cached"})"));
    // The slug "cached" differs from the packaged "gems", so the slug of the result tells which
    // source answered.
    DataCache::CacheOne<Application>("APPLICATION", cached, 1, TIME_UNIT::Hours);

    const auto fromCache = ApplicationController::GetSelectedApplication(false);
    ASSERT_TRUE(fromCache.IsResolved()) << "a valid entry answers at once";
    EXPECT_EQ(fromCache.Value()->Slug, "cached");

    // The reset drops the load the controller holds. Without it the next call would return the
    // earlier promise and the expired entry would not be consulted.
    ApplicationController::ResetForTests();
    // Two hours are 7,200,000 ms, one hour past the end of the entry's one-hour lifetime, so the
    // load falls through to the packaged record.
    Engine::Clock::SetForTests(kNow + 2 * 3600 * 1000);
    EXPECT_EQ(LoadAsPlayer()->Slug, "gems");
}

TEST_F(ApplicationControllerTest, NoRecordRejectsAndTheNextCallLoadsAgain) {
    auto missing = ApplicationController::GetSelectedApplication(false);
    ASSERT_TRUE(Settle(missing));
    ASSERT_TRUE(missing.IsRejected());
    EXPECT_EQ(ErrorText(missing.Error()), "No application was selected");

    // Init runs the same load but resolves even though there is still no record, so start-up can
    // go on without an application.
    auto stage = ApplicationController::Init(false);
    ASSERT_TRUE(Settle(stage));
    EXPECT_TRUE(stage.IsResolved()) << "the start-up stage never fails";

    // The file appears only after two failed attempts. Loading it now proves that a rejected
    // promise is not kept and handed out again.
    PackageRecord(kRecord);
    EXPECT_EQ(LoadAsPlayer()->Slug, "gems");
}

TEST_F(ApplicationControllerTest, AnEmptyPackagedArrayGivesADefaultRecord) {
    // An empty array is not the same as a missing file: the load succeeds with a record whose slug
    // is unset and whose version comes from the running application.
    Package("[]");
    const auto record = LoadAsPlayer();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Slug, std::nullopt);
    EXPECT_EQ(record->VersionNumber, "4.5.6");
}

TEST_F(ApplicationControllerTest, AnAdministratorLoadAsksTheBackendForThePackagedSlug) {
    PackageRecord(kRecord);
    OpenMember(ENVIRONMENT::STAGE);
    const auto load = ApplicationController::GetSelectedApplication(true);
    ASSERT_TRUE(Settle(load));
    // The load may settle while later steps are still queued, so some frames are run before `sent`
    // is examined.
    Frames(20);
    ASSERT_FALSE(sent.empty());
    // The slug travels in the form here, not in the path, unlike the update request, whose URL
    // starts with it.
    EXPECT_EQ(sent[0].url, std::string("https://") + kStageHost + "/api/admin/application/get");
    EXPECT_EQ(sent[0].Field("appSlug"), "gems");
    // The default answer carries no application, and the packaged record stays selected.
    EXPECT_EQ(ApplicationController::GetApplication()->Slug, "gems");
}

TEST_F(ApplicationControllerTest, DeselectForgetsEverythingAndResetsTheShop) {
    int shopResets = 0;
    ApplicationController::SetShopReset([&shopResets] { ++shopResets; });
    PackageRecord(kRecord);
    LoadAsPlayer();
    // The entry is cached by hand so that the record sits in all three places, memory, cache and
    // packaged file, before it is deselected.
    DataCache::CacheOne<Application>("APPLICATION", ApplicationController::GetApplication());

    ApplicationController::DeselectApplication();
    EXPECT_EQ(ApplicationController::GetApplication(), nullptr);
    EXPECT_EQ(DataCache::GetOne<Application>("APPLICATION"), nullptr);
    EXPECT_FALSE(Packaged());
    EXPECT_EQ(shopResets, 1);

    // A fresh load is the final proof: had the cache entry or the file survived, this would
    // resolve instead of being rejected.
    auto again = ApplicationController::GetSelectedApplication(false);
    ASSERT_TRUE(Settle(again));
    EXPECT_TRUE(again.IsRejected());
}

// The administrator's update, against a record selected from the packaged file.
class ApplicationUpdateTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        PackageRecord(kRecord);
        OpenMember(ENVIRONMENT::STAGE);
        // A fatal failure in SetUp makes gtest skip the test body, so the update tests do not run
        // without a selected record.
        ASSERT_TRUE(Settle(ApplicationController::GetSelectedApplication(true)));
        Frames(20);
        // Drops the forms sent by the load itself, so that sent[0] in each test is the update
        // request. The frames before it let late requests arrive first.
        sent.clear();
    }
};

TEST_F(ApplicationUpdateTest, PartialDataChangesOnlyItsKeysAndNeverSendsTheIosId) {
    answer = [](const std::string&, const JSONObjectPtr& form) {
        // The backend echoes the record it was sent.
        return Success(R"({"application": )" + form->ToString() + "}");
    };
    // Only the name is given. The other fields expected in the form come from the selected record,
    // which is why the slug, the keystore values and the modules are checked as well.
    auto update = ApplicationController::UpdateApplication(Object(R"({"name": "Gems 2"})"));
    ASSERT_TRUE(Settle(update));
    ASSERT_TRUE(update.IsResolved()) << ErrorText(update.Error());
    ASSERT_EQ(sent.size(), 1u);
    const auto& form = sent[0];
    EXPECT_EQ(form.url, std::string("https://") + kStageHost + "/gems/admin/application/update");
    EXPECT_EQ(form.Field("name"), "Gems 2");
    EXPECT_EQ(form.Field("slug"), "gems");
    EXPECT_EQ(form.Field("orgSlug"), "dovix");
    EXPECT_EQ(form.Field("keystoreName"), "ks");
    EXPECT_EQ(form.Field("keystorePass"), "secret");
    EXPECT_TRUE(form.form->Get("modules")->AsObject()->Has("shop"));
    EXPECT_EQ(form.form->Get("liveOps")->Get("speed")->AsInt(), 2);
    EXPECT_FALSE(form.Has("iosAppId"));

    const auto record = update.Value();
    // The promise's value and the controller's record are the same object, so an update replaces
    // what GetApplication returns.
    EXPECT_EQ(record, ApplicationController::GetApplication());
    EXPECT_EQ(record->Name, "Gems 2");
    EXPECT_EQ(record->KeyStorePass, "secret");
    // Cached without expiry, and without the keystore.
    Engine::Clock::SetForTests(kNow + 365LL * 24 * 3600 * 1000);
    Frame();
    // The raw stored text is read because a parsed record could hide a keystore value that was
    // written. The record in memory still has its password, so only the cached form leaves it out.
    const std::string stored = Stored(DataCache::GetCacheKey("APPLICATION"));
    EXPECT_NE(stored.find("Gems 2"), std::string::npos);
    EXPECT_EQ(stored.find("secret"), std::string::npos);
    EXPECT_EQ(stored.find("keystore"), std::string::npos);
    // The clock now stands 365 days after kNow, so finding the entry means that no lifetime has
    // run out.
    EXPECT_NE(DataCache::GetOne<Application>("APPLICATION"), nullptr);
}

TEST_F(ApplicationUpdateTest, AKeyOfTheDataReplacesItsFieldWhole) {
    // The data is merged only at the top level: "modules" from the data takes the place of the
    // whole stored object, so "shop" is gone and only "achievements" is sent. A caller who wants
    // to keep a module must include it.
    auto update = ApplicationController::UpdateApplication(Object(R"({"modules": {"achievements": {}}})"));
    ASSERT_TRUE(Settle(update));
    ASSERT_EQ(sent.size(), 1u);
    const auto modules = sent[0].form->Get("modules")->AsObject();
    EXPECT_TRUE(modules->Has("achievements"));
    EXPECT_FALSE(modules->Has("shop"));
}

TEST_F(ApplicationUpdateTest, ABackendRefusalPassesThrough) {
    answer = [](const std::string&, const JSONObjectPtr&) { return Failure(504, "No access"); };
    // Empty data still sends a request, built from the selected record alone, so the refusal can
    // come from the backend.
    auto update = ApplicationController::UpdateApplication(Object("{}"));
    ASSERT_TRUE(Settle(update));
    ASSERT_TRUE(update.IsRejected());
    // The error is held as an exception pointer and must be rethrown to reach its type. Any other
    // type escapes the catch and fails the test.
    try {
        std::rethrow_exception(update.Error());
    } catch (const VorbexError& e) {
        EXPECT_EQ(static_cast<int>(e.Code), 504);
    }
}

// Counts its loads and resolves at once, so selecting an application is not held up by the team.
class RecordingTeam final : public IBuildTeam {
public:
    Engine::Promise<bool> LoadApplication() override {
        ++loads;
        return Engine::Promise<bool>::Resolved(true);
    }
    int loads = 0;
};

TEST_F(ApplicationControllerTest, SelectingStartsTheWorkspaceBuildTeam) {
    Write("workspace_settings.json", R"([{"environment": "STAGE", "buildTeamName": "Dovix Studio"}])");
    OpenMember(ENVIRONMENT::STAGE);
    answer = [](const std::string&, const JSONObjectPtr&) { return Success(R"({"application": {"slug": "rings"}})"); };
    auto team = std::make_shared<RecordingTeam>();
    std::vector<std::optional<std::string>> asked;
    // The lambda refers to local variables, so it is usable only while the test body runs. It
    // records each name it is asked for and returns null for names other than the configured one.
    ApplicationController::SetFindBuildTeam([&](const std::optional<std::string>& name) {
        asked.push_back(name);
        return name == "Dovix Studio" ? team : nullptr;
    });

    auto select = ApplicationController::SelectApplication("rings");
    ASSERT_TRUE(Settle(select));
    ASSERT_TRUE(select.IsResolved()) << ErrorText(select.Error());
    EXPECT_EQ(select.Value()->Slug, "rings");
    EXPECT_EQ(ApplicationController::GetApplication(), select.Value());
    // Comparing the whole list shows that the lookup happened exactly once, with the name from the
    // workspace settings.
    EXPECT_EQ(asked, (std::vector<std::optional<std::string>>{"Dovix Studio"}));
    EXPECT_EQ(team->loads, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("appSlug"), "rings");
}

TEST_F(ApplicationControllerTest, CreateSendsOrganizationAndNameAndSelectsTheCreatedSlug) {
    // Sessions are opened for all three environments because the test does not fix the current one
    // and works out its expectations from it further down.
    OpenMember(ENVIRONMENT::PRODUCTION);
    OpenMember(ENVIRONMENT::STAGE);
    OpenMember(ENVIRONMENT::LOCAL);
    // Each backend gives its own slug; the selection asks for the one of the environment that was posted.
    answer = [](const std::string& url, const JSONObjectPtr& form) {
        // Requests other than the creation get their own appSlug back as the record, so the slug
        // of the final result shows which slug the selection asked for.
        if (url.find("/application/create") == std::string::npos)
            return Success(R"({"application": {"slug": ")" + Vorbex::Libs::JSON::JSONNode::ToText(form->Get("appSlug")).value_or("") + R"("}})");
        const std::string slug = url.find(kStageHost) != std::string::npos  ? "from-stage"
                                 : url.find(kProductionHost) != std::string::npos ? "from-production"
                                                                                 : "from-local";
        return Success(R"({"appSlug": ")" + slug + R"("})");
    };

    auto create = ApplicationController::Create("dovix", "Gems");
    ASSERT_TRUE(Settle(create));
    ASSERT_TRUE(create.IsResolved()) << ErrorText(create.Error());

    std::vector<SentForm> creations;
    // The selection that follows a creation also lands in `sent`, so only the creation forms are
    // picked out for the checks.
    for (const auto& form : sent)
        if (form.url.find("/admin/application/create") != std::string::npos) creations.push_back(form);
    ASSERT_FALSE(creations.empty());
    for (const auto& form : creations) {
        EXPECT_EQ(form.Field("orgSlug"), "dovix");
        EXPECT_EQ(form.Field("name"), "Gems");
        // The slug is assigned by the backend and returned in its answer, so the creation form
        // must not carry one.
        EXPECT_FALSE(form.Has("appSlug"));
    }
    const bool local = WorkspaceSettings::GetEnvironment() == ENVIRONMENT::LOCAL;
    // In the local environment a single backend receives the creation; otherwise two do.
    EXPECT_EQ(creations.size(), local ? 1u : 2u);
    // Outside the local environment the production answer wins: "from-production" comes back from
    // the creation, goes out as appSlug in the selection and returns as the record's slug. Had the
    // other backend's answer been used, the result would read "from-stage".
    EXPECT_EQ(create.Value()->Slug, local ? "from-local" : "from-production");
}

} // namespace
} // namespace BackendTests
