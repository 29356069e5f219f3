/*
 * Gives monetization tests a known starting state and time they drive by hand. The reset helper
 * runs before and after a test, so static state left by one test cannot reach the next. After the
 * first reset, SetUp turns play mode on, starts capturing the log and registers the location
 * plugin. Waiting code then moves on as the test steps frames, and promises can be compared as
 * plain text. A derived fixture that overrides SetUp or TearDown has to call these versions too.
 */
#pragma once

#include "backend/account/UserDataInfos.h"
#include "backend/cache/DataCache.h"
#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/promise/Promise.h"
#include "engine/scene/FrameLoop.h"
#include "engine/settings/Application.h"
#include "engine/settings/Resources.h"
#include "engine/settings/Settings.h"
#include "foundation/facebook/FbWraper.h"
#include "foundation/log/DovixLog.h"
#include "foundation/threading/MainThreadExecutor.h"
#include "monetization/analytics/AnalyticsCenter.h"
#include "monetization/analytics/AnalyticsProviderConfig.h"
#include "monetization/analytics/TenjinProvider.h"
#include "monetization/gdpr/GDPRManager.h"
#include "monetization/settings/MonetizationConfig.h"
#include "monetization/staff/VorbexerChecker.h"
#include "platform/android/GeolocationPlugin.h"
#include "platform/android/JavaBridge.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/gamemetrics/GameMetricsSdk.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <type_traits>

namespace MonetizationTests {

// Fresh engine, executor, settings, stand-ins and monetization statics for each test; frames of 1/60 s.
class MonetizationFixture : public ::testing::Test {
public:
    // "pending", "rejected: " + the message, "true"/"false" for a flag, else "resolved".
    template <class T>
    static std::string Outcome(const Engine::Promise<T>& promise) {
        if (promise.IsPending()) return "pending";
        if (promise.IsRejected()) {
            try {
                // The message sits behind an exception_ptr, so rethrowing is the way to read it.
                // An error not derived from std::exception passes this handler and leaves Outcome
                // as an exception.
                std::rethrow_exception(promise.Error());
            } catch (const std::exception& e) {
                return std::string("rejected: ") + e.what();
            }
        }
        // The compile-time branch keeps the bool test away from promises of other types, whose
        // value is not put in the text.
        if constexpr (std::is_same_v<T, bool>) return promise.Value() ? "true" : "false";
        return "resolved";
    }

protected:
    // A fixture value, never a real key.
    static constexpr const char* kTestApiKey = "TEGPGXS2YHZJKXQ1HOOJQEX3YZPHHRR7";

    void SetUp() override {
        ResetAll();
        // Has to follow ResetAll, which resets Application as well.
        Engine::Application::SetIsPlaying(true);
        log = Engine::Log::CaptureForTests();
        // The consent service asks it where the player is (outside Europe unless a test says otherwise).
        Platform::Android::GeolocationPlugin::Register();
    }
    void TearDown() override {
        // Runs while the capture sink is still installed, so the log is put back last.
        ResetAll();
        Engine::Log::ResetForTests();
    }

    static void ResetAll() {
        using namespace Vorbex::Services;
        ExternalServices::GDPR::GDPRManager::ResetForTests();
        Engine::FrameLoop::ResetForTests();
        Engine::Application::ResetForTests();
        Engine::Settings::ResetForTests();
        Engine::Resources::ResetForTests();
        Engine::Preferences::ResetForTests();
        Vorbex::Tools::Plexa::MainThreadExecutor::ResetForTests();
        Vorbex::Tools::Facebook::FbWraper::ResetForTests();
        UI::Orlacon::DovixLog::ResetForTests();
        DevTools::Cache::DataCache::ResetForTests();
        MetaGame::UserDataInfos::UserDataInfos::ResetForTests();
        Monetization::MonetizationConfig::ResetForTests();
        ExternalServices::Analytics::AnalyticsProviderConfig::ResetForTests();
        ExternalServices::Analytics::AnalyticsCenter::ResetForTests();
        ExternalServices::Analytics::TenjinProvider::ResetForTests();
        ExternalServices::VorbexerChecker::VorbexerChecker::ResetForTests();
        Platform::Facebook::FacebookSdk::ResetForTests();
        Platform::Attribution::AttributionSdk::ResetForTests();
        Platform::GameMetrics::GameMetricsSdk::ResetForTests();
        Platform::Android::JavaBridge::ResetForTests();
    }

    static void Frame() { Engine::FrameLoop::Step(1.0 / 60.0); }
    static void Frames(int count) {
        // A count of zero or less steps nothing. The 30 frames of Settle make 30 / 60 = 0.5 s,
        // twice the 0.25 s of waits it has to cover.
        for (int i = 0; i < count; ++i) Frame();
    }
    // Enough frames for every wait of a report to the ready providers (0.2 s + 0.05 s and the executor's hops).
    static void Settle() { Frames(30); }

    // Null until SetUp has run, and replaced by a new capture for each test.
    std::shared_ptr<Engine::CaptureLogSink> log;
};

} // namespace MonetizationTests
