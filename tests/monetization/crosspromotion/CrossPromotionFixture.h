/*
 * Prepares the environment that the promotion tests share, in two layers. CrossPromotionFixture
 * resets the controller and random generator around each test, sets the media addresses, and
 * offers builders that turn a few values into a record or a model. CrossPromotionServerFixture
 * adds a local server and directs the request layer to it as the production backend. Each SetUp
 * calls its base first, since the later steps build on the state that the base prepares.
 */
#pragma once

#include "backend/request/RequestHandler.h"
#include "backend/settings/WorkspaceSettings.h"
#include "engine/math/Random.h"
#include "engine/web/WebTransport.h"
#include "monetization/crosspromotion/CrossPromotionController.h"
#include "tests/backend/application/AppFixture.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace MonetizationTests {

// The backend's application fixture (packaged and persistent folders, cache, request layer) with the
// cross-promotion statics reset and the media buckets' addresses set.
class CrossPromotionFixture : public BackendTests::AppFixture {
protected:
    using CrossPromotionController = Vorbex::Services::MetaGame::CrossPromotion::CrossPromotionController;
    using CrossPromotionModel = Vorbex::Services::MetaGame::CrossPromotion::CrossPromotionModel;
    using CROSSPROMOTION_FORMAT = Vorbex::Services::MetaGame::CrossPromotion::CROSSPROMOTION_FORMAT;

    // The production and stage addresses all differ, so an address built by the code under test
    // reveals which environment it was made for.
    static constexpr const char* kProductionStorage = "https://storage.media.test/prod-bucket";
    static constexpr const char* kProductionMediaHost = "https://prod-media.test";
    static constexpr const char* kStageStorage = "https://storage.media.test/stage-bucket";
    static constexpr const char* kStageMediaHost = "https://stage-media.test";

    // The statics outlive a test, so they are reset here as well as in TearDown. A pick or seed
    // left by another suite in the same process would otherwise change the outcome.
    void SetUp() override {
        AppFixture::SetUp();
        CrossPromotionController::ResetForTests();
        Engine::Random::ResetForTests();
        Engine::Settings::Set("media-production-storage", kProductionStorage);
        Engine::Settings::Set("media-production-host", kProductionMediaHost);
        Engine::Settings::Set("media-stage-storage", kStageStorage);
        Engine::Settings::Set("media-stage-host", kStageMediaHost);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the promotion state goes first, while the folders and cache of
        // the base fixture still exist.
        CrossPromotionController::ResetForTests();
        Engine::Random::ResetForTests();
        AppFixture::TearDown();
    }

    // A promotion record; `extra` (JSON members, with a leading comma) goes at its end.
    static std::string Record(const std::string& name, int weight, const std::string& format = "video_square_404_434",
                              const std::string& creatives = R"([{"creative_id": "c1", "url": "https://cdn.test/c1.mp4"}])") {
        // Values are pasted in unescaped, so a quote or backslash in a name breaks the JSON. The
        // weight also feeds iosAppId: weight 5 gives "15". The format becomes the key of the media
        // block, and creatives must be the text of a JSON array. The config says isVideo for all
        // formats, popup included.
        return R"({"name": ")" + name + R"(", "slug": ")" + name + R"(-slug", "icon_url": "https://media.test/)" + name +
               R"(.png", "iosAppId": "1)" + std::to_string(weight) + R"(", "androidAppId": "com.test.)" + name +
               R"(", "organization": {"name": "Team", "slug": "team"}, "weight": )" + std::to_string(weight) +
               R"(, "cross_promotion_config": {"links": {"android": "https://click.test/)" + name +
               R"("}, "impression_tracking_links": {"android": "https://seen.test/)" + name +
               R"("}}, "cross_promotion_medias": {")" + format + R"(": {"creatives": )" + creatives +
               R"(, "config": {"width": 404, "height": 434, "isVideo": true, "disableSound": false, "doesLoop": true}}}})";
    }

    static std::shared_ptr<CrossPromotionModel> Model(const std::string& json,
                                                      CROSSPROMOTION_FORMAT format =
                                                          CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434) {
        // Use the format whose wire name was given to Record, or the model looks for a media block
        // that the record lacks. A record that fails its check still yields a model here.
        return std::make_shared<CrossPromotionModel>(Object(json), format);
    }
};

// The fixture with the request layer talking HTTPS to a local server that plays the production backend.
class CrossPromotionServerFixture : public CrossPromotionFixture {
protected:
    void SetUp() override {
        CrossPromotionFixture::SetUp();
        // Removes the test transport, so requests take the real network path to the local server.
        Vorbex::Services::DevTools::Request::RequestHandler::SetTransportForTests(nullptr);
        // The server's certificate is accepted through its own CA file. Without this, HTTPS
        // requests to it would fail verification.
        Engine::WebTransport::SetCaFile(server.CaFile());
        // The port is known only once the server exists, so the host is assembled at run time.
        Engine::Settings::Set(Vorbex::Services::Nimbrel::WorkspaceSettings::kProductionHostSetting,
                              "127.0.0.1:" + std::to_string(server.Port()));
        // The packaged application record, whose slug leads every route, and workspace settings that aim at
        // production.
        PackageRecord(R"({"slug": "gems"})");
        // The environment must be production, because the server's address was entered only as the
        // production host. The settings are placed in the cache, where the code under test looks
        // them up, so this must follow the base SetUp.
        auto workspace = std::make_shared<Vorbex::Services::Nimbrel::WorkspaceSettings>();
        workspace->Environment = ENVIRONMENT::PRODUCTION;
        Vorbex::Services::DevTools::Cache::DataCache::CacheOne<Vorbex::Services::Nimbrel::WorkspaceSettings>(
            std::string(Vorbex::Services::Nimbrel::WorkspaceSettings::CACHE_KEY), workspace, -1,
            Vorbex::Services::DevTools::Cache::TIME_UNIT::Milliseconds, true);
    }

    // As a member it is constructed before SetUp runs and destroyed after TearDown, so its port
    // and CA file are valid throughout the test.
    TestSupport::TestServer server{TestSupport::TestServer::Options{true}};
};

} // namespace MonetizationTests
