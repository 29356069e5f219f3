/*
 * Checks how workspace settings and the symbol store are loaded, changed and written back, and
 * when the stage banner shows. Settings come from the cache first, then from the stored text, then
 * from a packaged file, and otherwise from defaults. Loading or saving them also updates the
 * symbol store, whose ENVIRONMENT entry follows the chosen environment. Writes may land in a later
 * frame, so tests step frames before comparing stored text, and they clear the cached lists to
 * imitate a new run.
 */
#include "backend/settings/EnvironmentChecker.h"
#include "backend/settings/SymbolsManager.h"
#include "backend/settings/WorkspaceSettings.h"
#include "engine/scene/GameObject.h"
#include "tests/backend/packaged/PackagedFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace BackendTests {
namespace {

using Vorbex::Services::DevTools::SymbolsManager;
using Vorbex::Services::Nimbrel::WorkspaceSettings;
using ENVIRONMENT = WorkspaceSettings::ENVIRONMENT;

class WorkspaceStoreTest : public PackagedFixture {
protected:
    // Gives null after recording a failure if the promise is rejected or does not settle, so
    // callers assert the result before using it. EXPECT is used because a fatal ASSERT returns
    // void and cannot stand in a function that returns a value.
    template <class T>
    static std::shared_ptr<T> Await(const Engine::Promise<std::shared_ptr<T>>& promise) {
        EXPECT_TRUE(Settle(promise));
        if (promise.IsRejected()) ADD_FAILURE() << ErrorText(promise.Error());
        return promise.IsResolved() ? promise.Value() : nullptr;
    }
    // The stored entry's data, checked to have no expiry.
    static std::string StoredData(const std::string& key) {
        // An entry reads {"data":X,"lifetime":-1,"date":1700000000000}, and X is what the helper
        // returns. The date is compared as fixed text, so the entry must have been written under a
        // clock standing at that time.
        const std::string text = Stored(key);
        const std::string head = R"({"data":)";
        const std::string tail = R"(,"lifetime":-1,"date":1700000000000})";
        // The length is tested first, because the tail's offset would wrap around for a shorter
        // text. On a mismatch the whole text is returned behind a marker, so the caller's
        // comparison fails and shows what was stored.
        if (text.size() < head.size() + tail.size() || text.compare(0, head.size(), head) != 0 ||
            text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
            return "<unexpected> " + text;
        return text.substr(head.size(), text.size() - head.size() - tail.size());
    }
};

// The comparison covers the order of the keys as well. An empty localIP is written as "" while an
// unset one is left out; buildTeamName is left out in both cases.
TEST_F(WorkspaceStoreTest, DefaultsAndTheirJSON) {
    const WorkspaceSettings settings;
    EXPECT_EQ(settings.ToJSON()->ToString(),
              R"({"environment":"STAGE","requestTimeout":5000,"customSymbols":[],"localIP":""})");
    // The symbol is the environment's name behind "QX_", so STAGE gives QX_STAGE and LOCAL gives
    // QX_LOCAL.
    EXPECT_EQ(settings.GetEnvironmentSymbol(), "QX_STAGE");

    WorkspaceSettings full;
    full.Environment = ENVIRONMENT::LOCAL;
    full.BuildTeamName = "gems";
    full.CustomSymbols = {"A", "B"};
    full.LocalIP = std::nullopt;
    EXPECT_EQ(full.ToJSON()->ToString(),
              R"({"environment":"LOCAL","requestTimeout":5000,"buildTeamName":"gems","customSymbols":["A","B"]})");
    EXPECT_EQ(full.GetEnvironmentSymbol(), "QX_LOCAL");
    // A build team without a name is left out.
    full.BuildTeamName = "";
    EXPECT_FALSE(full.ToJSON()->Has("buildTeamName"));
}

// A lower-case name, a number or a missing key leaves the environment at STAGE without raising an
// error.
TEST_F(WorkspaceStoreTest, ReadingSettings) {
    struct Case {
        const char* json;
        ENVIRONMENT environment;
    };
    const Case cases[] = {
        {R"({"environment":"PRODUCTION"})", ENVIRONMENT::PRODUCTION},
        {R"({"environment":"LOCAL"})", ENVIRONMENT::LOCAL},
        {R"({"environment":"production"})", ENVIRONMENT::STAGE},
        {R"({"environment":1})", ENVIRONMENT::STAGE},
        {R"({})", ENVIRONMENT::STAGE},
    };
    for (const Case& c : cases) EXPECT_EQ(WorkspaceSettings(Object(c.json)).Environment, c.environment) << c.json;

    // The timeout arrives as the string "250" and is still read as the number 250.
    WorkspaceSettings settings(Object(
        R"({"localIP":"10.0.0.7","requestTimeout":"250","buildTeamName":"gems","customSymbols":["X","Y"]})"));
    EXPECT_EQ(settings.LocalIP, "10.0.0.7");
    EXPECT_EQ(settings.RequestTimeout, 250);
    EXPECT_EQ(settings.BuildTeamName, "gems");
    EXPECT_EQ(settings.CustomSymbols, (std::vector<std::string>{"X", "Y"}));
    // Init merges into the current values: absent keys keep what was there, an object in place of
    // the symbol array is ignored, and a null argument changes nothing.
    settings.Init(Object(R"({"customSymbols":{"Z":true}})"));
    settings.Init(nullptr);
    EXPECT_EQ(settings.CustomSymbols, (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(settings.RequestTimeout, 250);
}

// Stage and production take their host from the engine settings and use https. Local uses http
// with localIP and port 3000. Without an argument, GetUrl follows the object's own Environment.
TEST_F(WorkspaceStoreTest, BackendAddresses) {
    Engine::Settings::Set("backend-stage-host", "stage.backend.test");
    Engine::Settings::Set("backend-production-host", "backend.test");
    WorkspaceSettings settings;
    EXPECT_EQ(settings.GetUrl(), "https://stage.backend.test");
    EXPECT_EQ(settings.GetUrl(ENVIRONMENT::PRODUCTION), "https://backend.test");
    settings.LocalIP = "192.168.1.20";
    EXPECT_EQ(settings.GetUrl(ENVIRONMENT::LOCAL), "http://192.168.1.20:3000");
    settings.Environment = ENVIRONMENT::LOCAL;
    EXPECT_EQ(settings.GetUrl(), "http://192.168.1.20:3000");

    try {
        // The value 7 matches none of the three environments, so an error is thrown instead of an
        // address. The cast to void marks the result as deliberately dropped.
        static_cast<void>(settings.GetUrl(static_cast<ENVIRONMENT>(7)));
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "You have to specifie your environment in the Vorbex Admin Editor Settings Window.");
    }
    // A host that is not configured raises an error naming the missing key, with no fallback to
    // another environment's host.
    Engine::Settings::Unset("backend-stage-host");
    try {
        static_cast<void>(settings.GetUrl(ENVIRONMENT::STAGE));
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("backend-stage-host"), std::string::npos);
    }
}

TEST_F(WorkspaceStoreTest, FirstLoadTakesThePackagedFileAndStoresItWithTheSymbols) {
    Write("workspace_settings.json", R"([{"environment":"LOCAL","localIP":"10.1.1.1","requestTimeout":900}])");
    const auto settings = Await(WorkspaceSettings::Get());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->Environment, ENVIRONMENT::LOCAL);
    EXPECT_EQ(settings->RequestTimeout, 900);
    // The promise can settle before the results are written, so a few frames are stepped before
    // the stored text is read.
    Frames(3);
    EXPECT_EQ(StoredData("WORKSPACE_SETTINGS"),
              R"([{"environment":"LOCAL","requestTimeout":900,"customSymbols":[],"localIP":"10.1.1.1"}])");
    // Nothing in this test asks for the symbol store; loading the settings alone turned LOCAL into
    // QX_LOCAL and stored it.
    EXPECT_EQ(StoredData("SYMBOLS"), R"([{"independentSymbols":[],"dependentSymbols":{"ENVIRONMENT":"QX_LOCAL"}}])");
    // Both kept on logout, and shared by every environment.
    EXPECT_FALSE(InStore("key_for_keys"));

    // Later reads come from the cache, at once; a new run reads the stored text, no longer the file.
    std::filesystem::remove(Packaged() / "workspace_settings.json");
    const auto again = WorkspaceSettings::Get();
    ASSERT_TRUE(again.IsResolved());
    // The pointers are compared, so the cache must return the very object of the first load, not
    // an equal copy.
    EXPECT_EQ(again.Value(), settings);
    // This drops the lists in memory but not the stored text. The packaged file is already gone,
    // so the address read below can come only from the store.
    Vorbex::Services::DevTools::Cache::DataCache::ClearLists();
    const auto restarted = WorkspaceSettings::Get();
    ASSERT_TRUE(restarted.IsResolved());
    EXPECT_EQ(restarted.Value()->LocalIP, "10.1.1.1");
}

// The settings file is absent and the symbols file is not valid JSON. Neither rejects the promise:
// both sides start from defaults, which are then stored just as loaded values are.
TEST_F(WorkspaceStoreTest, MissingOrBrokenFilesGiveDefaultsThatAreStored) {
    Write("symbols.json", "[[[");
    const auto settings = Await(WorkspaceSettings::Get());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->ToJSON()->ToString(), WorkspaceSettings().ToJSON()->ToString());
    Frames(3);
    EXPECT_EQ(StoredData("WORKSPACE_SETTINGS"),
              R"([{"environment":"STAGE","requestTimeout":5000,"customSymbols":[],"localIP":""}])");
    EXPECT_EQ(StoredData("SYMBOLS"), R"([{"independentSymbols":[],"dependentSymbols":{"ENVIRONMENT":"QX_STAGE"}}])");
}

// Save accepts customSymbols as an object of switches. Its keys A and B become the new custom
// list, but only those set to true enter the symbol store. Starting from C and KEEP there, C goes
// because it was in the old custom list, KEEP stays because it was not, A is added and B is not,
// which gives KEEP, A.
TEST_F(WorkspaceStoreTest, SavingCustomSymbols) {
    Write("symbols.json", R"([{"independentSymbols":["C","KEEP"],"dependentSymbols":{"ENVIRONMENT":"QX_STAGE"}}])");
    auto settings = std::make_shared<WorkspaceSettings>();
    settings->CustomSymbols = {"C"};
    const auto saved = settings->Save(Object(R"({"environment":"PRODUCTION","customSymbols":{"A":true,"B":false}})"));
    ASSERT_TRUE(Settle(saved));
    ASSERT_TRUE(saved.IsResolved()) << ErrorText(saved.Error());
    EXPECT_EQ(settings->CustomSymbols, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(settings->Environment, ENVIRONMENT::PRODUCTION);

    const auto symbols = Await(SymbolsManager::Get());
    ASSERT_TRUE(symbols);
    EXPECT_EQ(symbols->IndependentSymbols(), (std::vector<std::string>{"KEEP", "A"}));
    EXPECT_EQ(symbols->GetDependentSymbol("ENVIRONMENT"), "QX_PRODUCTION");
    Frames(2);
    EXPECT_EQ(StoredData("WORKSPACE_SETTINGS"),
              R"([{"environment":"PRODUCTION","requestTimeout":5000,"customSymbols":["A","B"],"localIP":""}])");
    EXPECT_EQ(StoredData("SYMBOLS"),
              R"([{"independentSymbols":["KEEP","A"],"dependentSymbols":{"ENVIRONMENT":"QX_PRODUCTION"}}])");
}

// Independent symbols form a list without duplicates, in the order of adding, and removing an
// absent one does nothing.
TEST_F(WorkspaceStoreTest, SymbolStore) {
    const auto symbols = Await(SymbolsManager::Get());
    ASSERT_TRUE(symbols);
    symbols->AddIndependentSymbol("A");
    symbols->AddIndependentSymbol("A");
    symbols->RemoveIndependentSymbol("absent");
    EXPECT_EQ(symbols->IndependentSymbols(), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(symbols->ContainsIndependentSymbol("A"));
    // The list goes from A to A, B, C, as the second B is ignored. Removing A leaves B, C;
    // switching D on and C off then gives B, D.
    symbols->AddIndependentSymbols({"B", "C", "B"});
    symbols->RemoveIndependentSymbols({"A"});
    symbols->AffectIndependentSymbols({{"D", true}, {"C", false}});
    EXPECT_EQ(symbols->IndependentSymbols(), (std::vector<std::string>{"B", "D"}));

    symbols->SetDependentSymbol("ENVIRONMENT", "QX_LOCAL");
    symbols->SetDependentSymbol("STORE", "QX_PLAY");
    symbols->SetDependentSymbol("STORE", "QX_AMAZON");
    EXPECT_EQ(symbols->GetDependentSymbol("STORE"), "QX_AMAZON");
    // An empty string and nullopt both remove the entry, and looking up a missing name gives an
    // empty string.
    symbols->SetDependentSymbol("ENVIRONMENT", "");
    symbols->SetDependentSymbol("STORE", std::nullopt);
    EXPECT_EQ(symbols->GetDependentSymbol("ENVIRONMENT"), "");
    EXPECT_TRUE(symbols->DependentSymbolsMap().empty());
    symbols->SetDependentSymbol("ENVIRONMENT", "QX_STAGE");
    // No save is called: the changes themselves lead to a write, and one frame is enough for it to
    // be visible.
    Frame();
    EXPECT_EQ(StoredData("SYMBOLS"), R"([{"independentSymbols":["B","D"],"dependentSymbols":{"ENVIRONMENT":"QX_STAGE"}}])");

    // Every read hands out the cached store; a new run rebuilds it from the stored text.
    EXPECT_EQ(SymbolsManager::Get().Value(), symbols);
    Vorbex::Services::DevTools::Cache::DataCache::ClearLists();
    const auto reread = SymbolsManager::Get();
    ASSERT_TRUE(reread.IsResolved());
    // The rebuilt store is a different object, so its content is compared through the JSON text.
    EXPECT_NE(reread.Value(), symbols);
    EXPECT_EQ(reread.Value()->ToJSON()->ToString(), symbols->ToJSON()->ToString());
}

// Calling CheckEnv without an argument creates no banner here, and neither does LOCAL; only STAGE
// creates the holder object.
TEST_F(WorkspaceStoreTest, TheStageBannerOnlyInStageBuilds) {
    EnvironmentChecker::CheckEnv();
    EnvironmentChecker::CheckEnv(ENVIRONMENT::LOCAL);
    EXPECT_EQ(Engine::GameObject::Find("EnvironmentCheckHolder"), nullptr);
    EXPECT_EQ(EnvironmentChecker::environmentCheckerBehaviour(), nullptr);

    EnvironmentChecker::CheckEnv(ENVIRONMENT::STAGE);
    const auto holder = Engine::GameObject::Find("EnvironmentCheckHolder");
    ASSERT_NE(holder, nullptr);
    const auto banner = EnvironmentChecker::environmentCheckerBehaviour();
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->animator, nullptr);
    EXPECT_EQ(holder->GetComponents<EnvironmentCheckerBehaviour>().size(), 2u);
    // The two steps bracket the delay before the banner shows: the trigger is not yet set at 0.5
    // but is set at 1.1 in total.
    Engine::FrameLoop::Step(0.5);
    EXPECT_FALSE(banner->animator->IsTriggerSet("Show"));
    Engine::FrameLoop::Step(0.6);
    EXPECT_TRUE(banner->animator->IsTriggerSet("Show"));

    banner->OnClose();
    EXPECT_TRUE(banner->animator->IsTriggerSet("Close"));
    // Closing is delayed in the same way: the holder is still there 0.5 after OnClose and gone at
    // 1.1.
    Engine::FrameLoop::Step(0.5);
    EXPECT_NE(Engine::GameObject::Find("EnvironmentCheckHolder"), nullptr);
    Engine::FrameLoop::Step(0.6);
    EXPECT_EQ(Engine::GameObject::Find("EnvironmentCheckHolder"), nullptr);
}

} // namespace
} // namespace BackendTests
