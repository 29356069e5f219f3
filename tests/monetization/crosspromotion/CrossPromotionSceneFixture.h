/*
 * Gives scene tests freshly reset static services and the tools to drive them through a local
 * server. The usual path is to build records with App and Creative, publish them with ServeApps,
 * put a manager in the scene with StartManager, and bring a video format to readiness with
 * Prepare. Afterwards Events and Logged read what was reported. Pending work moves on as the test
 * steps frames, so the helpers that wait also advance the scene.
 */
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/settings/Application.h"
#include "engine/texture/RenderTexture.h"
#include "engine/video/VideoPlayer.h"
#include "foundation/log/ConsoleTagEnablerObject.h"
#include "foundation/log/DovixLog.h"
#include "monetization/analytics/AdsEvents.h"
#include "monetization/analytics/AnalyticsCenter.h"
#include "monetization/analytics/AnalyticsProviderConfig.h"
#include "monetization/crosspromotion/CrossPromotionManager.h"
#include "monetization/crosspromotion/CrossPromotionUIImageManager.h"
#include "monetization/facade/MonetizationManager.h"
#include "monetization/iap/IAPManager.h"
#include "monetization/gdpr/GDPRManager.h"
#include "platform/android/GeolocationPlugin.h"
#include "platform/android/JavaBridge.h"
#include "platform/appstore/AppStorePlugin.h"
#include "platform/facebook/FacebookSdk.h"
#include "foundation/facebook/FbWraper.h"
#include "tests/monetization/crosspromotion/CrossPromotionFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace MonetizationTests {

// The cross-promotion server fixture with the scene side fresh: the facade's purchases ready (no no-ads unless a
// test gives it), the analytics centre delivering to the social stand-in, cross-promotion's information lines on,
// and the promotions and videos served by the local server.
class CrossPromotionSceneFixture : public CrossPromotionServerFixture {
protected:
    using CrossPromotionManager = Vorbex::Services::MetaGame::CrossPromotion::CrossPromotionManager;
    using MonetizationManager = Vorbex::Services::Monetization::MonetizationManager;
    using ModelPtr = std::shared_ptr<CrossPromotionModel>;

    // Wire name of the default format of App, and the size of the texture below matches it.
    static constexpr const char* kSquare = "video_square_404_434";
    // ServeApps answers here. A test that wants the load to fail serves its own error reply on the
    // same path.
    static constexpr const char* kRoute = "/gems/public/cross_promotion/get/promotions";

    // The reset has to come before the rest of the setup, because it would undo the purchase flag,
    // the analytics start and the social SDK state set after it.
    void SetUp() override {
        CrossPromotionServerFixture::SetUp();
        // Runs here as well as in TearDown, so static state left by tests that use other fixtures
        // is gone too.
        ResetScene();
        Platform::Android::GeolocationPlugin::Register();
        // Marks purchases as initialised by hand, so the no-ads state can be asked for without
        // running a store.
        MonetizationManager::Instance()->_iapContainer.CorrectlyInit = 1;
        auto filter = std::make_shared<Vorbex::Services::UI::Orlacon::ConsoleTagEnablerObject>();
        filter->EnableTag(Vorbex::Services::UI::Orlacon::LogSource::CrossPromotion, true);
        Vorbex::Services::UI::Orlacon::DovixLog::SetConsoleTagEnablerObject(filter);
        Vorbex::Services::ExternalServices::Analytics::AnalyticsCenter::Init();
        Platform::Facebook::FacebookSdk::FinishInit(true);
    }
    // Undoes SetUp in reverse: the scene side goes first, while the server side still exists.
    void TearDown() override {
        ResetScene();
        CrossPromotionServerFixture::TearDown();
    }
    // These services keep their state in statics that outlive a test. A new static service used by
    // the scene needs its reset here, or its state leaks into the next test.
    static void ResetScene() {
        using namespace Vorbex::Services;
        CrossPromotionManager::ResetForTests();
        Engine::VideoPlayer::ResetForTests();
        Platform::AppStore::AppStorePlugin::ResetForTests();
        MonetizationManager::ResetForTests();
        Monetization::IAP::IAPManager::ResetForTests();
        ExternalServices::GDPR::GDPRManager::ResetForTests();
        Platform::Android::JavaBridge::ResetForTests();
        ExternalServices::Analytics::AnalyticsCenter::ResetForTests();
        ExternalServices::Analytics::AnalyticsProviderConfig::ResetForTests();
        ExternalServices::Ads::AdsEvents::ResetForTests();
        Platform::Facebook::FacebookSdk::ResetForTests();
        Vorbex::Tools::Facebook::FbWraper::ResetForTests();
    }

    // Writes the no-ads purchase straight into the saves, with no buying step. It needs the facade
    // as SetUp left it, and the next ResetScene drops it.
    static void GiveNoAds() {
        MonetizationManager::Instance()->_iapContainer.Service->_iapSaves->Set(
            std::string(Vorbex::Services::Monetization::IAP::IAPManager::NOADS_NAME), true);
    }

    // A promotion record whose links and videos are on the local server.
    std::string App(const std::string& name, int weight, const std::string& creatives, bool isVideo = true,
                    const std::string& format = kSquare, bool disableSound = false) const {
        // Several values derive from the name: App("Gem", ...) gives the slug "Gem-slug", the
        // store id "com.test.Gem" and the link path "/click/Gem". The text is pasted in as it is,
        // so the name must need no escaping and creatives must be a JSON array, "[]" for none. The
        // config says 404 by 434 whatever the format.
        return R"({"name": ")" + name + R"(", "slug": ")" + name + R"(-slug", "icon_url": "https://media.test/i.png",
            "androidAppId": "com.test.)" + name + R"(", "organization": {"name": "Team", "slug": "team"},
            "weight": )" + std::to_string(weight) + R"(, "cross_promotion_config": {"links": {"android": ")" +
               server.Url("/click/" + name) + R"("}, "impression_tracking_links": {}},
            "cross_promotion_medias": {")" + format + R"(": {"creatives": )" + creatives +
               R"(, "config": {"width": 404, "height": 434, "isVideo": )" + (isVideo ? "true" : "false") +
               R"(, "disableSound": )" + (disableSound ? "true" : "false") + R"(, "doesLoop": true}}}})";
    }
    // One creative whose video the server holds under /videos/<id>.mp4.
    std::string Creative(const std::string& id) const {
        // Returns an array of one, ready to be passed to App. The video itself is not served here;
        // a test that downloads it must add that reply.
        return R"([{"creative_id": ")" + id + R"(", "url": ")" + server.Url("/videos/" + id + ".mp4") + R"("}])";
    }
    // The records are placed between the brackets unchanged, so several need commas between them
    // and an empty string gives an empty list.
    void ServeApps(const std::string& records) {
        server.Serve(kRoute, TestSupport::Reply::Json(R"({"status": 1, "data": {"applications": [)" + records +
                                                      "]}}"));
    }

    // A manager standing in the scene, started (its preload is empty unless given).
    Engine::Ref<CrossPromotionManager> StartManager(std::vector<CROSSPROMOTION_FORMAT> preload = {}) {
        auto object = Engine::GameObject::Create("CrossPromotionManager");
        auto manager = object->AddComponent<CrossPromotionManager>();
        manager->texture = texture;
        manager->preloadFormats = std::move(preload);
        // This frame starts the component, so the texture and the preload list have to be assigned
        // before it.
        Frame();
        return manager;
    }

    // Has to name the folder the manager keeps its videos in, or files written by WriteVideo would
    // go unnoticed.
    static std::filesystem::path MediaFolder() {
        return std::filesystem::path(Engine::Application::PersistentDataPath()) / "CrossPromoMedias";
    }
    static void WriteVideo(const std::string& fileName) {
        std::filesystem::create_directories(MediaFolder());
        // The content differs from what tests serve as a video, so a file that was kept can be
        // told from one downloaded again.
        Engine::Files::WriteAllTextAtomic(MediaFolder() / fileName, "old video");
    }
    static std::vector<Engine::Ref<Engine::VideoPlayer>> Players(const Engine::Ref<CrossPromotionManager>& manager) {
        return manager->GetGameObject()->GetComponents<Engine::VideoPlayer>();
    }
    // Steps frames until the condition holds (downloads run over loopback); false when it never does.
    static bool FramesUntil(const std::function<bool()>& done) {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // once more after the last step. It is called many times and should have no side effects.
        for (int i = 0; i < 400 && !done(); ++i) {
            Frame();
            // Gives the loopback transfer time to progress; frames alone could run out before the
            // data arrives.
            Engine::WebTransport::Wait(5);
        }
        return done();
    }
    // Init, the download and the player's preparation, to the registered promotion.
    void Prepare(const Engine::Ref<CrossPromotionManager>& manager, CROSSPROMOTION_FORMAT format) {
        // A failed ASSERT leaves just this helper, and the calling test carries on. Init resolving
        // is not the end of the work: the video may still be downloading or preparing, hence the
        // wait for IsCrossPromoReady.
        auto init = manager->Init(format);
        ASSERT_TRUE(Settle(init));
        ASSERT_TRUE(init.IsResolved()) << ErrorText(init.Error());
        ASSERT_TRUE(FramesUntil([&] { return manager->IsCrossPromoReady(format); }));
    }

    // The social stand-in's events with this key.
    static std::vector<Platform::Facebook::FacebookSdk::AppEvent> Events(const std::string& key) {
        Frames(30);
        std::vector<Platform::Facebook::FacebookSdk::AppEvent> found;
        for (const auto& event : Platform::Facebook::FacebookSdk::AppEvents())
            if (event.logEvent == key) found.push_back(event);
        return found;
    }
    // Compares the whole message within one log type; part of a message, or the same text at
    // another level, does not match.
    bool Logged(Engine::LogType type, const std::string& message) const {
        for (const auto& line : log->Lines(type))
            if (line.message == message) return true;
        return false;
    }

    std::shared_ptr<Engine::RenderTexture> texture = std::make_shared<Engine::RenderTexture>(404, 434, 0);
};

} // namespace MonetizationTests
