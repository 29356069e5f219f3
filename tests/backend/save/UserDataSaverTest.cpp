/*
 * Exercises named save modules from registration through caching and restoring to push and pull.
 * AddModule() binds a name to a module and fills it from the entry "USER_DATA_" plus that name;
 * Cache() and Push() write the modules back in registration order, and Pull() replaces their
 * contents from a reply before it runs their CustomInit(). The registry is static and shared by
 * the tests, so they rely on SaveFixture to reset it.
 */
#include "backend/save/UserDataSaver.h"

#include "backend/save/IapSaveModule.h"
#include "backend/save/ScoreSaveModule.h"
#include "backend/save/ShopSaveModule.h"
#include "foundation/errors/InvalidCastError.h"
#include "foundation/json/JSONErrors.h"
#include "tests/backend/save/SaveFixture.h"

#include <gtest/gtest.h>

namespace BackendTests {
namespace {

using Vorbex::Services::CustomUserData::DataSaveModule;
using Vorbex::Services::CustomUserData::GlobalSaveModule;
using Vorbex::Services::CustomUserData::IapSaveModule;
using Vorbex::Services::CustomUserData::ScoreSaveModule;
using Vorbex::Services::CustomUserData::ShopSaveModule;
using Vorbex::Services::CustomUserData::UserDataSaver;
using Vorbex::Services::DevTools::Cache::DataCache;

// Counts its CustomInit calls, which resolve only when the test says so.
class CountingModule : public IapSaveModule {
public:
    // Returns the member promise itself, so a test that later resolves `pending` also settles the
    // one the service is waiting for.
    Engine::Promise<bool> CustomInit() override {
        ++customInits;
        return pending;
    }
    int customInits = 0;
    Engine::Promise<bool> pending;
};

// A module kind that never says how it is written.
class BareModule : public DataSaveModule {
public:
    // Only the constructor is supplied, so the JSON and paging methods fall through to the base
    // class.
    BareModule() : DataSaveModule(-1, Vorbex::Services::DevTools::Cache::TIME_UNIT::Seconds, false) {}
};

using UserDataSaverTest = SaveFixture;

TEST_F(UserDataSaverTest, ModuleTextsAndEntries) {
    const auto shop = UserDataSaver::AddModule<ShopSaveModule>("shop");
    const auto score = UserDataSaver::AddModule<ScoreSaveModule>("score");
    const auto iap = UserDataSaver::AddModule<IapSaveModule>("iap");
    // The first global write registers the module named "default", which is why it comes last in
    // the key list below.
    UserDataSaver::SetInt("coins", 12);

    UserDataSaver::Cache();
    EXPECT_EQ(Stored("USER_DATA_shop"), R"({"data":[{}],"lifetime":-1,"date":1700000000000})");
    EXPECT_EQ(Stored("USER_DATA_score"), R"({"data":[{"score":0,"BestScores":[]}],"lifetime":-1000,"date":1700000000000})");
    EXPECT_EQ(Stored("USER_DATA_iap"), R"({"data":[{"noads":false}],"lifetime":-1000,"date":1700000000000})");
    EXPECT_EQ(Stored("USER_DATA_default"), R"({"data":[{"coins":12}],"lifetime":-1,"date":1700000000000})");
    EXPECT_EQ(Stored("key_for_keys"), R"(["USER_DATA_shop","USER_DATA_score","USER_DATA_iap","USER_DATA_default"])");

    // Unlocking twice must leave one element in the list, as the saved text below shows.
    shop->Unlock("gold");
    shop->Unlock("gold");
    shop->Activate("silver"); // not unlocked: nothing changes
    EXPECT_FALSE(shop->Activated().has_value());
    shop->Activate("gold");
    EXPECT_TRUE(shop->IsActive("gold"));
    shop->Save();
    EXPECT_EQ(Stored("USER_DATA_shop"),
              R"({"data":[{"active_element":"gold","unlocked_elements":["gold"]}],"lifetime":-1,"date":1700000000000})");

    // A best score alone is not saved; a score is, at once.
    score->SetBestScore(40, "weekly");
    EXPECT_EQ(Stored("USER_DATA_score"), R"({"data":[{"score":0,"BestScores":[]}],"lifetime":-1000,"date":1700000000000})");
    score->SetScore(7);
    EXPECT_EQ(Stored("USER_DATA_score"),
              R"({"data":[{"score":7,"BestScores":[{"rankId":"weekly","score":40}]}],"lifetime":-1000,"date":1700000000000})");
    EXPECT_EQ(score->GetBestScore("weekly"), 40);
    // An unknown rank reads as 0, so it cannot be told from a stored best score of 0.
    EXPECT_EQ(score->GetBestScore("daily"), 0);

    // A module that is not registered writes nothing.
    ShopSaveModule stray;
    UserDataSaver::Cache(stray);
    // A module without a name would land under the bare prefix, so that is the entry to look for.
    EXPECT_FALSE(InStore("USER_DATA_"));
}

TEST_F(UserDataSaverTest, AddModuleRestoresOnceFromTheCache) {
    // The entries have to be in the cache before AddModule() runs, because registration is the
    // moment they are read.
    DataCache::CacheJSONObject("USER_DATA_shop", Object(R"({"active_element":"a","unlocked_elements":["a","b"]})"));
    DataCache::CacheJSONObject("USER_DATA_score",
                               Object(R"({"score":3,"BestScores":[{"rankId":"w","score":9},5,{"rankId":"d","score":1}]})"));
    const auto shop = UserDataSaver::AddModule<ShopSaveModule>("shop");
    EXPECT_TRUE(shop->IsActive("a"));
    EXPECT_TRUE(shop->IsUnlocked("b"));
    const auto score = UserDataSaver::AddModule<ScoreSaveModule>("score");
    EXPECT_EQ(score->Score(), 3);
    EXPECT_EQ(score->bestScores.size(), 2u); // the element that is no object is skipped
    EXPECT_EQ(score->GetBestScore("d"), 1);

    DataCache::CacheJSONObject("USER_DATA_shop", Object(R"({"active_element":"b"})"));
    // The name is already registered, so the existing object comes back and the changed entry is
    // not read: the active element is still "a", not "b".
    EXPECT_EQ(UserDataSaver::AddModule<ShopSaveModule>("shop"), shop);
    EXPECT_TRUE(shop->IsActive("a"));

    EXPECT_EQ(UserDataSaver::GetModule<ShopSaveModule>("shop"), shop);
    // An unknown name gives null, while a known name asked for as another kind throws, so a null
    // check alone does not cover a wrong type.
    EXPECT_EQ(UserDataSaver::GetModule<ShopSaveModule>("none"), nullptr);
    EXPECT_THROW(UserDataSaver::GetModule<IapSaveModule>("shop"), InvalidCastError);
    EXPECT_THROW(UserDataSaver::AddModule<IapSaveModule>("shop"), InvalidCastError);

    // Restoring again reads the entry as it is now.
    UserDataSaver::RestoreFromCache(false);
    // The entry lists nothing as unlocked, yet "b" becomes active: restoring takes the stored
    // value as it is, whereas Activate() ignores an element that is not unlocked.
    EXPECT_TRUE(shop->IsActive("b"));
    // The entry has no "unlocked_elements", and the earlier list is dropped rather than merged.
    EXPECT_FALSE(shop->IsUnlocked("a"));
}

TEST_F(UserDataSaverTest, TheGlobalObject) {
    UserDataSaver::SetString("name", "Lu");
    UserDataSaver::SetFloat("speed", 1.5f);
    // A null value counts as no value, so the key check below is false although the key was set.
    UserDataSaver::SetNode("nothing", nullptr);
    EXPECT_EQ(UserDataSaver::GetString("name"), "Lu");
    EXPECT_EQ(UserDataSaver::GetFloat("speed"), 1.5f);
    EXPECT_EQ(UserDataSaver::GetInt("missing", 4), 4);
    EXPECT_FALSE(UserDataSaver::GlobalDataHasKey("nothing"));
    EXPECT_EQ(UserDataSaver::GetGlobalSave(), UserDataSaver::GetModule<GlobalSaveModule>("default"));
    UserDataSaver::DeleteGlobalData("name");
    EXPECT_FALSE(UserDataSaver::GlobalDataHasKey("name"));
    // Without a key all the global values go, but the module stays registered and is still
    // written, as an empty object.
    UserDataSaver::DeleteGlobalData();
    EXPECT_EQ(UserDataSaver::ToJSON()->ToString(), R"({"default":{}})");
}

TEST_F(UserDataSaverTest, PushSendsTheModules) {
    FakeBackend();
    UserDataSaver::AddModule<IapSaveModule>("iap")->NoAds = true;
    UserDataSaver::SetInt("coins", 3);
    UserDataSaver::Push();
    // A name that matches no module is left out of the request and does not make the push fail.
    UserDataSaver::Push(std::vector<std::string>{"iap", "unknown"});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, "post");
    EXPECT_EQ(calls[0].route, "/custom_user_data/send");
    EXPECT_TRUE(calls[0].needSDKInitialized);
    EXPECT_EQ(calls[0].parameters, R"({"custom_user_data":{"iap":{"noads":true},"default":{"coins":3}}})");
    EXPECT_EQ(calls[1].parameters, R"({"custom_user_data":{"iap":{"noads":true}}})");
    // Pushing caches first.
    EXPECT_EQ(Stored("USER_DATA_iap"), R"({"data":[{"noads":true}],"lifetime":-1000,"date":1700000000000})");

    // Without a request layer the push is refused.
    RequestHooks::ResetForTests();
    // The refusal arrives as a rejected promise, not as an exception thrown from Push().
    EXPECT_EQ(ErrorText(UserDataSaver::Push("iap").Error()), "OFFLINE SELECTED");
}

TEST_F(UserDataSaverTest, PullReadsCachesAndInitialisesTheModules) {
    FakeBackend();
    const auto iap = UserDataSaver::AddModule<CountingModule>("iap");
    const auto shop = UserDataSaver::AddModule<ShopSaveModule>("shop");
    shop->Unlock("old");

    // A successful reply without "custom_user_data" rejects the pull before any module is touched,
    // so "old" must still be unlocked afterwards.
    reply = Reply(R"({"status":1,"data":{"other":1}})");
    auto refused = UserDataSaver::Pull();
    ASSERT_TRUE(refused.IsRejected());
    EXPECT_EQ(ErrorText(refused.Error()), "No Custom User Data");
    EXPECT_TRUE(shop->IsUnlocked("old"));
    // No global value was set in this test, so "default" is not registered and is not asked for.
    EXPECT_EQ(calls[0].parameters, R"({"containers_id":["iap","shop"]})");

    // "x" belongs to no registered module and must not stop the others from being read.
    reply = Reply(R"({"status":1,"data":{"custom_user_data":{"iap":{"noads":true},"shop":{"unlocked_elements":["new"]},"x":{}}}})");
    auto pulled = UserDataSaver::Pull();
    EXPECT_TRUE(iap->NoAds);
    EXPECT_FALSE(shop->IsUnlocked("old")); // reset before it reads
    EXPECT_TRUE(shop->IsUnlocked("new"));
    EXPECT_EQ(Stored("USER_DATA_shop"), R"({"data":[{"unlocked_elements":["new"]}],"lifetime":-1,"date":1700000000000})");
    // Two pulls have run by now, but the rejected one never reached CustomInit().
    EXPECT_EQ(iap->customInits, 1);
    // The modules are already filled and cached at this point; the pull only waits for
    // CustomInit(). Resolving `pending` settles it at once, so the result can be checked on the
    // next line.
    EXPECT_TRUE(pulled.IsPending());
    iap->pending.Resolve(true);
    ASSERT_TRUE(pulled.IsResolved());
    EXPECT_TRUE(pulled.Value());

    refuse = true;
    // The error of the request layer reaches the caller unchanged.
    EXPECT_EQ(ErrorText(UserDataSaver::Pull().Error()), "refused");
}

TEST_F(UserDataSaverTest, AModuleKindWithoutItsJSONForm) {
    // Registration succeeds because there is no entry for "bare" yet, so nothing has to be read.
    const auto bare = UserDataSaver::AddModule<BareModule>("bare");
    EXPECT_THROW(UserDataSaver::Cache("bare"), Vorbex::Libs::JSON::NotImplementedError);
    EXPECT_THROW(bare->GetPageIndex("id"), Vorbex::Libs::JSON::NotImplementedError);
    // With an entry present, AddModule() has to restore the module, which calls the reading method
    // this kind lacks, and the error reaches the caller.
    DataCache::CacheJSONObject("USER_DATA_other", Object("{}"));
    EXPECT_THROW(UserDataSaver::AddModule<BareModule>("other"), Vorbex::Libs::JSON::NotImplementedError);
}

} // namespace
} // namespace BackendTests
