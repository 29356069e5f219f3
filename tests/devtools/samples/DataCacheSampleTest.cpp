// The saved-data test scene over the real data loader, which refuses the store's player routes before sending.

#include "devtools/samples/datacacheTest.h"

#include "backend/hooks/RequestHooks.h"
#include "backend/loader/DataLoader.h"
#include "backend/save/DataSave.h"
#include "engine/scene/GameObject.h"
#include "engine/settings/Clock.h"
#include "tests/backend/cache/CacheFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using Engine::LogType;
using Vorbex::Services::CustomUserData::DataSave;
using Vorbex::Services::DevTools::DataLoader;
using Vorbex::Services::DevTools::Request::APIResponse;
using Vorbex::Services::DevTools::Request::LoaderRequest;
using Vorbex::Services::DevTools::Request::RequestHooks;

// Frames of a quarter second, with the wall clock the store's time rule reads moving along.
class DataCacheSample : public BackendTests::CacheFixture {
protected:
    void SetUp() override {
        CacheFixture::SetUp();
        ResetSave();
        // The loader, with each request it is handed noted first.
        RequestHooks::SetLoaderGetOne([this](const LoaderRequest& request) {
            routes.push_back(request.route);
            return DataLoader::GetOne<APIResponse>(request.route, request.dataKey, request.parameters,
                                                   request.cacheKey, request.useAppSlug,
                                                   request.pathInStreamingAssets, request.adminUse,
                                                   request.poolRequest, request.forceReset,
                                                   request.needSDKInitialized, nullptr,
                                                   static_cast<std::int32_t>(request.nbCacheTime), request.timeUnit,
                                                   request.environment);
        });
    }
    void TearDown() override {
        ResetSave();
        CacheFixture::TearDown();
    }
    static void ResetSave() {
        DataSave::ResetForTests();
        RequestHooks::ResetForTests();
        DataLoader::ResetForTests();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine::Clock::AdvanceForTests(250);
            Frame();
        }
    }
    std::vector<std::string> Infos() const {
        std::vector<std::string> lines;
        for (const auto& line : log->Lines(LogType::Log)) lines.push_back(line.message);
        return lines;
    }
    std::size_t Pushes() const { return static_cast<std::size_t>(std::count(routes.begin(), routes.end(), "/custom_user_data/send")); }

    std::vector<std::string> routes;
};

TEST_F(DataCacheSample, StepsInOrderWithTheRefusedPushLoggedAndNoPull) {
    Engine::GameObject::Create("Data")->AddComponent<datacacheTest>();
    Frames(1);

    EXPECT_THAT(Infos(), ElementsAre("PRE PULL TEST_KEY DATA → MyClass", "PRE PULL TEST_KEY DATA → MyClass",
                                     "PRE PULL TEST_KEY DATA → MyClass", "EXIST FROM CACHE →  but it's not",
                                     "TEST NULL →True", "TEST NULL DATA →"));
    EXPECT_THAT(log->Lines(LogType::Error), ::testing::SizeIs(1));
    EXPECT_EQ(log->Lines(LogType::Error)[0].message, "OFFLINE SELECTED");
    // The push of step 3, then one per saved key as the cache is cleared.
    EXPECT_EQ(Pushes(), 5u);
    EXPECT_EQ(DataSave::Get<MyClass>("SHOULD_BE_HERE", MyClass()).test, "") << "cleared right after the push began";

    Frames(300);
    EXPECT_FALSE(log->Contains("PUSH → ok"));
    EXPECT_FALSE(log->Contains("PULL → ok"));
    EXPECT_FALSE(log->Contains("POST PULL"));
    EXPECT_EQ(log->Count(LogType::Error), 1u) << "the store's own pushes are refused quietly";
    EXPECT_EQ(DataSave::Get<std::int32_t>("test_push", 0), 10);
    EXPECT_EQ(DataSave::Get<std::int32_t>("test_push_date_time", 0), 2);
}

TEST_F(DataCacheSample, TheTenSavesAndTheLateSaveSetOffTheStoresPushes) {
    Engine::GameObject::Create("Data")->AddComponent<datacacheTest>();
    Frames(1);
    const std::size_t atStart = Pushes();

    // Still inside the 30 scaled seconds: nothing saved, nothing pushed.
    Frames(115);
    EXPECT_EQ(Pushes(), atStart);
    EXPECT_FALSE(DataSave::Exist("test_push"));

    Frames(10);
    ASSERT_EQ(DataSave::Get<std::int32_t>("test_push", 0), 10);
    // The first save comes 30 seconds after the store started counting (the time rule), and the tenth write after
    // that push is the date's (the count rule).
    EXPECT_EQ(Pushes(), atStart + 2);
    EXPECT_EQ(DataSave::Get<std::int32_t>("test_push_date_time", 0), 1);

    // 31 real seconds later the date's second save comes more than 30 seconds after the last push.
    Frames(115);
    EXPECT_EQ(Pushes(), atStart + 2);
    EXPECT_EQ(DataSave::Get<std::int32_t>("test_push_date_time", 0), 1);
    Frames(15);
    EXPECT_EQ(DataSave::Get<std::int32_t>("test_push_date_time", 0), 2);
    EXPECT_EQ(Pushes(), atStart + 3);
}

} // namespace
