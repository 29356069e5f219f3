#pragma once

#include "backend/application/Application.h"
#include "backend/cache/DataCache.h"
#include "engine/promise/Promise.h"
#include "engine/settings/Clock.h"
#include "rewards/dailyrewards/DailyRewardController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace RewardsTests {

// A shop fixture with a packaged folder (the catalogue fixture or one built on it) in a local zone with a clock
// change, the daily series packaged on demand, and the clock pinned to local times.
template <class Base>
class DailyRewardFixtureOn : public Base {
protected:
    using DailyRewardController = Vorbex::Services::MetaGame::DailyRewards::DailyRewardController;
    using DayList = DailyRewardController::DayList;
    using Application = Vorbex::Services::Nimbrel::Application;

    static constexpr const char* kZone = "CET-1CEST,M3.5.0,M10.5.0/3";

    void SetUp() override {
        Base::SetUp();
        Engine::Clock::SetLocalZoneForTests(kZone);
    }

    void Package(const std::string& days) { std::ofstream(Base::PackagedFolder() / "daily_rewards.json") << days; }
    // The record the player's application load finds: {"modules": modules}.
    static void Modules(const std::string& modules) {
        Vorbex::Services::DevTools::Cache::DataCache::CacheOne<Application>(
            "APPLICATION", std::make_shared<Application>(Base::Object(R"({"slug": "jewel", "modules": )" + modules + "}")));
    }

    // Pins the clock to a local time of the zone in use.
    static void At(std::chrono::local_days date, std::chrono::milliseconds timeOfDay) {
        using std::chrono::duration_cast;
        const std::int64_t local =
            duration_cast<std::chrono::milliseconds>((date + timeOfDay).time_since_epoch()).count();
        std::int64_t utc = local - Engine::Clock::LocalOffsetMilliseconds(local);
        utc = local - Engine::Clock::LocalOffsetMilliseconds(utc);
        Engine::Clock::SetForTests(utc);
    }

    template <class T>
    static T Settled(const Engine::Promise<T>& promise) {
        Base::Run(promise);
        EXPECT_TRUE(promise.IsResolved()) << Base::Error(promise);
        return promise.IsResolved() ? promise.Value() : T{};
    }
    static DayList Days() { return Settled(DailyRewardController::Get(false, true)); }
};

} // namespace RewardsTests
