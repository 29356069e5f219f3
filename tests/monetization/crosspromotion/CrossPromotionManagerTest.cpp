/*
 * Drives the manager through its whole cycle with a local server and simulated video players. Init
 * picks an application, then prepares its creative: a picture at once, a video after a download,
 * with an earlier local file or streaming as fallback. The results land in static maps keyed by
 * wire name or by promotion id, which IsCrossPromoReady and CheckAndShowCrossPromo consult. Some
 * tests fill those maps by hand to reach one state without running Init. Init can resolve before a
 * video is prepared, so tests wait for a player separately.
 */
#include "monetization/crosspromotion/CrossPromotionManager.h"

#include "engine/math/Random.h"
#include "engine/scene/SceneManager.h"
#include "monetization/crosspromotion/CrossPromotionUIImageManager.h"
#include "monetization/crosspromotion/CrossPromotionUIVideoManager.h"
#include "tests/monetization/crosspromotion/CrossPromotionSceneFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using MonetizationTests::CrossPromotionSceneFixture;
using TestSupport::Reply;
using ::testing::ElementsAre;

// Base of the parameterised and readiness suites below, which reuse its id, path and request
// helpers.
class CrossPromotionManagerTest : public CrossPromotionSceneFixture {
protected:
    // A promotion id joins the application's slug, the wire name of the format and the creative id
    // with "$". The same text keys the registry of prepared promotions and names the video file.
    static constexpr const char* kGemId = "Gem-slug$video_square_404_434$c1";

    std::string GemPath() const { return (MediaFolder() / (std::string(kGemId) + ".mp4")).string(); }
    // Counts one exact path, since list requests and video downloads reach the same server. Adding
    // the comparison result adds 1 for a match and 0 otherwise.
    std::size_t RequestsTo(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : server.Requests()) count += request.path == path;
        return count;
    }
};

// --- start ---------------------------------------------------------------------------------------------------------

TEST_F(CrossPromotionManagerTest, TheFirstManagerRegistersAndSurvivesLoadsWhileASecondOneDestroysItself) {
    // Asked before any manager exists, which yields null and logs the warning checked next. The
    // order matters: after StartManager there would be nothing to warn about.
    EXPECT_EQ(CrossPromotionManager::Instance(), nullptr);
    EXPECT_TRUE(Logged(Engine::LogType::Warning, "You should have put this script to a SceneObject"));

    ServeApps(App("Gem", 1, Creative("c1"), false, "popup"));
    const auto first = StartManager({CROSSPROMOTION_FORMAT::POPUP});
    ASSERT_EQ(CrossPromotionManager::Instance().Get(), first.Get());
    // This scene holds objects that survive scene changes, which keeps the manager and the players
    // it owns alive.
    EXPECT_EQ(first->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    // Its start prepared what it preloads.
    EXPECT_TRUE(FramesUntil([] {
        return CrossPromotionManager::CrossPromoUIInstances().contains("Gem-slug$popup$c1");
    }));

    const auto second = StartManager();
    // The second manager goes away during this frame. Afterwards its handle compares equal to
    // null, while the first stays registered.
    Frame();
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(CrossPromotionManager::Instance().Get(), first.Get());
}

// --- Init ----------------------------------------------------------------------------------------------------------

TEST_F(CrossPromotionManagerTest, APlayerWithNoAdsGetsNothingPreparedAndNoRequestSent) {
    // No Ads is granted before the manager starts, so neither its start nor Init has a moment in
    // which ads are allowed. Init resolves instead of rejecting: having nothing to prepare is not
    // an error.
    GiveNoAds();
    const auto manager = StartManager();
    auto init = manager->Init(CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434);
    EXPECT_TRUE(init.IsResolved());
    Frames(4);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_TRUE(CrossPromotionController::promotions().empty());
}

TEST_F(CrossPromotionManagerTest, WithoutTheApplicationRecordInitIsRejectedBeforeAnyListIsAsked) {
    // Removes the record that the server fixture packaged. Its slug leads the route, so without it
    // no list address can be formed.
    std::filesystem::remove(BackendTests::PackagedFixture::Packaged() / "application.json");
    const auto manager = StartManager();
    auto init = manager->Init(CROSSPROMOTION_FORMAT::POPUP);
    ASSERT_TRUE(Settle(init));
    EXPECT_TRUE(init.IsRejected());
    EXPECT_EQ(RequestsTo(kRoute), 0u);
}

TEST_F(CrossPromotionManagerTest, AListBeingLoadedIsSharedAndAFailedOneIsLoadedAgainNextTime) {
    // A held reply keeps the first load open, which guarantees that the second Init overlaps it.
    server.Enqueue(kRoute, Reply::Held());
    const auto manager = StartManager();
    auto first = manager->Init(CROSSPROMOTION_FORMAT::POPUP);
    auto second = manager->Init(CROSSPROMOTION_FORMAT::POPUP);
    // Wait until the server really holds the request. Changing the reply earlier could let the
    // request be answered at once, and the overlap would be lost.
    ASSERT_TRUE(FramesUntil([&] { return server.HeldCount() == 1; }));
    server.Serve(kRoute, Reply::Status(500));
    server.Release();
    ASSERT_TRUE(Settle(first));
    ASSERT_TRUE(Settle(second));
    // No cache and no packaged file: both fail with the one load.
    EXPECT_TRUE(first.IsRejected());
    EXPECT_TRUE(second.IsRejected());
    EXPECT_EQ(RequestsTo(kRoute), 1u);
    // The failed promise has left the map. Had it stayed, the third Init would receive the old
    // failure again instead of sending a second request.
    EXPECT_TRUE(manager->CachedPromises.empty());

    ServeApps(App("Gem", 1, Creative("c1"), false, "popup"));
    auto third = manager->Init(CROSSPROMOTION_FORMAT::POPUP);
    ASSERT_TRUE(Settle(third));
    EXPECT_TRUE(third.IsResolved());
    EXPECT_EQ(RequestsTo(kRoute), 2u);
}

TEST_F(CrossPromotionManagerTest, APictureFormatIsPreparedAtOnceAndShownWithItsPrintEvent) {
    ServeApps(App("Gem", 1, Creative("c1"), false, "popup"));
    const auto manager = StartManager();
    auto init = manager->Init(CROSSPROMOTION_FORMAT::POPUP);
    ASSERT_TRUE(Settle(init));
    ASSERT_TRUE(init.IsResolved());
    const auto& ui = CrossPromotionManager::CrossPromoUIInstances();
    ASSERT_TRUE(ui.contains("Gem-slug$popup$c1"));
    // The concrete type decides how a promotion is shown. A picture gets the image manager and
    // needs no video player, so the manager has none at this point.
    EXPECT_NE(std::dynamic_pointer_cast<Vorbex::Services::MetaGame::CrossPromotion::CrossPromotionUIImageManager>(
                  ui.at("Gem-slug$popup$c1")),
              nullptr);
    EXPECT_TRUE(Players(manager).empty());

    // Resolved without a Settle, because a prepared picture has nothing left to wait for.
    auto shown = manager->CheckAndShowCrossPromo(CROSSPROMOTION_FORMAT::POPUP, "home");
    ASSERT_TRUE(shown.IsResolved()) << ErrorText(shown.Error());
    EXPECT_EQ(shown.Value()->LoadedCrossPromoId, "Gem-slug$popup$c1");
    // The event name is "print CP " followed by the wire name. The parameters carry the location
    // passed by the caller and the application's name, not its slug.
    const auto events = Events("print CP popup");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters, (Platform::Facebook::AppEventParameters{{"location", std::string("home")},
                                                                            {"name", std::string("Gem")}}));
}

TEST_F(CrossPromotionManagerTest, AVideoIsDownloadedThenPreparedOnAPausedPlayer) {
    server.Serve("/videos/c1.mp4", Reply::Text("video bytes"));
    ServeApps(App("Gem", 1, Creative("c1"), true, kSquare, true));
    // With -1 a player stays unprepared until FinishPreparing is called, so the state between
    // creation and readiness can be observed. Set it before Init creates the player.
    Engine::VideoPlayer::SetPrepareFrames(-1);
    const auto manager = StartManager();
    auto init = manager->Init(CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434);
    ASSERT_TRUE(Settle(init));
    ASSERT_TRUE(init.IsResolved());

    // Init has resolved, but the download runs on. Whoever needs the video has to wait for the
    // player, as here.
    ASSERT_TRUE(FramesUntil([&] { return !Players(manager).empty(); }));
    EXPECT_EQ(Engine::Files::ReadAllText(GemPath()), "video bytes");
    std::string shown = GemPath();
    // The log message shows the path with backslashes and ends in "\r\n", while the file and the
    // player use the path unchanged. Only the expected text is converted.
    std::replace(shown.begin(), shown.end(), '/', '\\');
    EXPECT_TRUE(Logged(Engine::LogType::Log, "Download saved to: " + shown + "\r\n"));
    const auto player = Players(manager).front();
    EXPECT_EQ(player->Url(), GemPath());
    EXPECT_EQ(player->Source(), Engine::VideoSource::Url);
    EXPECT_TRUE(player->IsLooping());
    EXPECT_FALSE(player->PlayOnAwake());
    EXPECT_EQ(player->AspectRatio(), Engine::VideoAspectRatio::Stretch);
    EXPECT_EQ(player->AudioOutputMode(), Engine::VideoAudioOutputMode::Direct);
    EXPECT_TRUE(player->GetDirectAudioMute(0));
    // Not prepared yet: not ready.
    Frames(3);
    EXPECT_FALSE(manager->IsCrossPromoReady(CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434));

    player->FinishPreparing();
    // Completion is noticed in the following frame, so readiness changes here and not inside
    // FinishPreparing.
    Frame();
    EXPECT_TRUE(manager->IsCrossPromoReady(CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434));
    // The order is part of the contract: stop, prepare, then pause. The player is left on frame 0,
    // ready to start from the beginning when shown.
    EXPECT_THAT(player->Calls(), ElementsAre(Engine::VideoPlayerCall::Stop, Engine::VideoPlayerCall::Prepare,
                                             Engine::VideoPlayerCall::Pause));
    EXPECT_EQ(player->Frame(), 0);
    EXPECT_THAT(CrossPromotionManager::CrossPromoIdsPerFormats().at(kSquare), ElementsAre(kGemId));

    // Prepared once: a second Init of the same pick downloads and prepares nothing more.
    auto again = manager->Init(CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434);
    ASSERT_TRUE(Settle(again));
    Frames(4);
    // The repeated Init made a new pick of the same application, yet its id was already
    // registered, so the existing player and file serve again.
    EXPECT_EQ(Players(manager).size(), 1u);
    EXPECT_EQ(RequestsTo("/videos/c1.mp4"), 1u);
}

// One outcome of a failed download, described by what the device has: an earlier video, a
// connection, both or neither.
struct FallbackCase {
    // Becomes the suffix of the test's name, so it may hold only letters and digits.
    const char* name;
    bool earlierVideo;
    bool internet;
    // A tag, not an address: "local" and "stream" are turned into a path or URL inside the test,
    // since the folder and port are known only at run time.
    const char* expectedUrl; // empty: no player
};

class CrossPromotionFallbackTest : public CrossPromotionManagerTest,
                                   public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(CrossPromotionFallbackTest, AFailingDownloadFallsBackToAnEarlierVideoThenToStreaming) {
    const auto& param = GetParam();
    // The download fails in all cases. What differs is what the manager can turn to next.
    server.Serve("/videos/c1.mp4", Reply::Status(404));
    // Bead (weight 0) is never picked, but an earlier video of it may be on the device.
    ServeApps(App("Gem", 1, Creative("c1")) + ", " + App("Bead", 0, Creative("c9")));
    if (param.earlierVideo) WriteVideo("Bead-slug$video_square_404_434$c9.mp4");
    // Reachability affects the streaming step alone here: the download is still requested, as the
    // wait below requires in all three cases.
    if (!param.internet) Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    const auto manager = StartManager();
    auto init = manager->Init(CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434);
    ASSERT_TRUE(Settle(init));
    ASSERT_TRUE(FramesUntil([&] { return RequestsTo("/videos/c1.mp4") == 1; }));
    // The result is ignored on purpose. In the case without a player this wait runs out, and the
    // checks below then confirm that none appeared.
    FramesUntil([&] { return !Players(manager).empty(); });
    Frames(4);

    // A failed download leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(GemPath()));
    // An earlier video is played from its path in the media folder. Streaming uses the server
    // address of the file that could not be downloaded.
    const std::string expected = param.expectedUrl == std::string("local")
                                     ? (MediaFolder() / "Bead-slug$video_square_404_434$c9.mp4").string()
                                     : param.expectedUrl == std::string("stream") ? server.Url("/videos/c1.mp4")
                                                                                  : std::string();
    const auto players = Players(manager);
    if (expected.empty()) {
        EXPECT_TRUE(players.empty());
        return;
    }
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->Url(), expected);
    // The id follows the video that really plays. Falling back to Bead's file registers Bead's id
    // and moves the current creative to c9, whereas streaming keeps Gem and c1.
    const std::string id = param.earlierVideo ? "Bead-slug$video_square_404_434$c9" : kGemId;
    EXPECT_TRUE(CrossPromotionManager::CrossPromoUIInstances().contains(id));
    EXPECT_EQ(CrossPromotionManager::CrossPromoCurrentCreativesIdBeforeInit().at(kSquare),
              param.earlierVideo ? "c9" : "c1");
}

INSTANTIATE_TEST_SUITE_P(Cases, CrossPromotionFallbackTest,
                         ::testing::Values(FallbackCase{"EarlierVideo", true, true, "local"},
                                           FallbackCase{"Streaming", false, true, "stream"},
                                           FallbackCase{"StreamingWithoutInternet", false, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossPromotionManagerTest, APickWithoutTheCurrentCreativeGetsNoVideo) {
    // An empty creative array leaves the format without a current creative, so no id can be
    // formed. Init still resolves, and the problem appears as a warning in the log.
    ServeApps(App("Gem", 1, "[]"));
    const auto manager = StartManager();
    auto init = manager->Init(CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434);
    ASSERT_TRUE(Settle(init));
    Frames(8);
    EXPECT_TRUE(Logged(Engine::LogType::Warning,
                       "The given key was not present in the dictionary in "
                       "CrossPromoCurrentCreativesIdBeforeInit or crossPromoModel.Creatives"));
    EXPECT_TRUE(Players(manager).empty());
    EXPECT_TRUE(CrossPromotionManager::CrossPromoUIInstances().empty());
}

// --- local names ---------------------------------------------------------------------------------------------------

TEST_F(CrossPromotionManagerTest, ALocalVideoIsNamedByItsPromotionIdAndReadBackFromItsName) {
    ServeApps(App("Gem", 1, Creative("c1")) + ", " + App("Bead", 1, Creative("c9")));
    const auto manager = StartManager();
    const auto gem = Model(App("Gem", 1, Creative("c1")));
    // Normally set while a pick is prepared. The id and the path both take their last part from
    // this map, so it has to be filled by hand when no Init has run.
    CrossPromotionManager::CrossPromoCurrentCreativesIdBeforeInit()[kSquare] = "c1";
    EXPECT_EQ(CrossPromotionManager::GetConcatenateCrossPromoIdBeforeInit(*gem), kGemId);
    EXPECT_EQ(CrossPromotionManager::GetCrossPromoLocalPath(*gem)->string(), GemPath());

    // Two files are usable. The third belongs to another format and the fourth is no video, so the
    // search must pass over both.
    WriteVideo(std::string(kGemId) + ".mp4");
    WriteVideo("Bead-slug$video_square_404_434$c9.mp4");
    WriteVideo("Other-slug$popup$c3.mp4");
    WriteVideo("notes.txt");
    std::set<std::string> chosen;
    for (int seed = 0; seed < 16; ++seed) {
        // The search chooses at random among the usable files. Sixteen seeds give both a chance to
        // come up, and fixing each one keeps the result repeatable.
        Engine::Random::InitState(seed);
        auto found = manager->SearchLocalCreative(gem);
        ASSERT_TRUE(Settle(found));
        ASSERT_TRUE(found.IsResolved()) << ErrorText(found.Error());
        ASSERT_NE(found.Value(), nullptr);
        // Read after the search, which updates the entry to match the file it chose. When Gem
        // follows Bead, c1 has to replace the c9 left by the previous round.
        const std::string creative = CrossPromotionManager::CrossPromoCurrentCreativesIdBeforeInit()[kSquare];
        chosen.insert(*found.Value()->Slug + " " + creative);
    }
    // A set is sorted, so Bead comes first. Two exact entries also prove that the slug and
    // creative were never mixed between files.
    EXPECT_THAT(chosen, ElementsAre("Bead-slug c9", "Gem-slug c1"));
}

TEST_F(CrossPromotionManagerTest, ALocalFileWithoutThreePartsOrWithoutItsApplicationGivesNothing) {
    ServeApps(App("Gem", 1, Creative("c1")));
    const auto manager = StartManager();
    const auto gem = Model(App("Gem", 1, Creative("c1")));
    // The first name has two parts instead of three, so it carries no creative id. The second has
    // three, but no application in the list has its slug. Both resolve to null rather than
    // rejecting, so callers have to test the value.
    for (const std::string file : {"Gem-slug$video_square_404_434.mp4", "Gone-slug$video_square_404_434$c1.mp4"}) {
        // Clears the file of the previous round, leaving a single candidate. A folder that does
        // not exist yet is no error.
        std::filesystem::remove_all(MediaFolder());
        WriteVideo(file);
        auto found = manager->SearchLocalCreative(gem);
        ASSERT_TRUE(Settle(found));
        ASSERT_TRUE(found.IsResolved());
        EXPECT_EQ(found.Value(), nullptr) << file;
    }
}

// --- readiness, show and hide --------------------------------------------------------------------------------------

class CrossPromotionReadyTest : public CrossPromotionManagerTest {
protected:
    // The square format's current application Gem with creative c1, and optionally a prepared id of the format.
    void Pick(bool withCreative) {
        gem = Model(App("Gem", 1, Creative("c1")));
        // Writes the pick straight into the controller's map, as a finished Init would have left
        // it, but without a request or any preparation.
        CrossPromotionController::promotions()[kSquare] = gem;
        // Passing false does not erase a creative set earlier. A test that needs none after a
        // preparation has to clear the map itself.
        if (withCreative) CrossPromotionManager::CrossPromoCurrentCreativesIdBeforeInit()[kSquare] = "c1";
    }
    // The model of the latest Pick. Each call creates a new one, so fetch it again after picking.
    ModelPtr gem;
};

// The states build on each other: each step adds one missing piece to the maps, so their order
// cannot be changed freely.
TEST_F(CrossPromotionReadyTest, ReadinessFollowsNoAdsTheCurrentPickAndWhatIsPrepared) {
    const auto manager = StartManager();
    constexpr auto kFormat = CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434;
    EXPECT_FALSE(manager->IsCrossPromoReady(kFormat)) << "no current application";
    Pick(false);
    EXPECT_FALSE(manager->IsCrossPromoReady(kFormat)) << "no current creative";
    Pick(true);
    EXPECT_FALSE(manager->IsCrossPromoReady(kFormat)) << "a video not prepared";
    // Without a model argument, one prepared video of the format is enough, even one of another
    // application. With a model, that model's own id must be registered.
    CrossPromotionManager::CrossPromoIdsPerFormats()[kSquare].push_back("Bead-slug$video_square_404_434$c9");
    EXPECT_TRUE(manager->IsCrossPromoReady(kFormat)) << "another prepared video of the format";
    EXPECT_FALSE(manager->IsCrossPromoReady(kFormat, gem)) << "that model itself is not prepared";
    // An image manager serves here although the format is a video: it has no player whose state
    // could keep the answer false, so registration alone is tested.
    CrossPromotionManager::CrossPromoUIInstances()[kGemId] =
        std::make_shared<Vorbex::Services::MetaGame::CrossPromotion::CrossPromotionUIImageManager>(gem);
    EXPECT_TRUE(manager->IsCrossPromoReady(kFormat, gem));
    // A picture format needs nothing prepared.
    CrossPromotionController::promotions()["popup"] = Model(App("Gem", 1, Creative("c1"), false, "popup"),
                                                            CROSSPROMOTION_FORMAT::POPUP);
    // Even a picture needs a pick and a current creative; what it does not need is an entry in the
    // registry.
    CrossPromotionManager::CrossPromoCurrentCreativesIdBeforeInit()["popup"] = "c1";
    EXPECT_TRUE(manager->IsCrossPromoReady(CROSSPROMOTION_FORMAT::POPUP));

    // Granted last, while both formats are ready, so the change to false can come only from No
    // Ads.
    GiveNoAds();
    EXPECT_FALSE(manager->IsCrossPromoReady(kFormat));
    EXPECT_FALSE(manager->IsCrossPromoReady(CROSSPROMOTION_FORMAT::POPUP));
}

TEST_F(CrossPromotionReadyTest, CheckAndShowRejectsWithTheReason) {
    ServeApps(App("Gem", 1, Creative("c1")));
    server.Serve("/videos/c1.mp4", Reply::Status(404));
    const auto manager = StartManager();
    constexpr auto kFormat = CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434;
    // Gives the rejection's text, or "resolved" so that an unexpected success shows up in the
    // comparison. Each call is a real attempt to show and may start a preparation that changes the
    // maps.
    const auto reason = [&] {
        auto shown = manager->CheckAndShowCrossPromo(kFormat, "home");
        Settle(shown);
        return shown.IsRejected() ? ErrorText(shown.Error()) : std::string("resolved");
    };

    EXPECT_EQ(reason(), "No cross promotions");
    // ... and the format's preparation was started.
    ASSERT_TRUE(FramesUntil([&] { return RequestsTo(kRoute) == 1; }));

    Pick(false);
    // The preparation started by the previous attempt may have set a creative, and Pick(false)
    // would leave it there.
    CrossPromotionManager::CrossPromoCurrentCreativesIdBeforeInit().clear();
    EXPECT_EQ(reason(), "No crossPromo id for format : VIDEO_SQUARE_404_434");

    // Not prepared and nothing prepared before: the preparation runs, then nothing is found.
    Engine::VideoPlayer::SetPrepareFrames(-1);
    Pick(true);
    EXPECT_EQ(reason(), "No crossPromo locally found");

    // Registered, but its player not prepared.
    auto object = Engine::GameObject::Create("held");
    const auto player = object->AddComponent<Engine::VideoPlayer>();
    // Picks again because the preparation in between made a pick of its own. It also supplies the
    // model that the video manager below is built with.
    Pick(true);
    using Vorbex::Services::MetaGame::CrossPromotion::CrossPromotionUIVideoManager;
    CrossPromotionManager::CrossPromoUIInstances()[kGemId] =
        std::make_shared<CrossPromotionUIVideoManager>(gem, player, texture);
    EXPECT_EQ(reason(), "Video is not ready to be displayed");

    GiveNoAds();
    // The format still has a registered but unprepared video, which gave another reason a moment
    // ago. No Ads therefore takes precedence over the state of the player.
    EXPECT_EQ(reason(), "Cross promo disabled because of No Ads");
}

TEST_F(CrossPromotionManagerTest, AShownVideoPlaysIntoTheTextureAndStartsTheNextPreparationAndHidingPausesIt) {
    server.Serve("/videos/c1.mp4", Reply::Text("video bytes"));
    ServeApps(App("Gem", 1, Creative("c1")));
    const auto manager = StartManager();
    Prepare(manager, CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434);
    const auto player = Players(manager).front();
    // Kept before showing, because showing starts the next preparation and replaces the entry. The
    // list holds just Gem, so the later comparison relies on each pick being a new object.
    const auto picked = CrossPromotionController::promotions().at(kSquare);

    auto shown = manager->CheckAndShowCrossPromo(CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434, "shop");
    ASSERT_TRUE(Settle(shown));
    ASSERT_TRUE(shown.IsResolved()) << ErrorText(shown.Error());
    EXPECT_EQ(shown.Value()->LoadedCrossPromoId, kGemId);
    EXPECT_EQ(player->TargetTexture(), texture);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(Events("print CP video_square_404_434").size(), 1u);
    // The next pick of the format was made while this one plays.
    EXPECT_NE(CrossPromotionController::promotions().at(kSquare), picked);

    // Hiding goes by promotion id, not by format. It detaches the texture, pauses and returns to
    // frame 0, so the same player can be shown again from its start.
    manager->HideCrossPromo(kGemId);
    EXPECT_EQ(player->TargetTexture(), nullptr);
    EXPECT_TRUE(player->IsPaused());
    EXPECT_EQ(player->Frame(), 0);
}

// --- names from the backend that would leave the media folder ------------------------------------------------------

struct UnsafeCase {
    const char* name;
    const char* slug;
    const char* creative;
};

class CrossPromotionUnsafeNameTest : public CrossPromotionManagerTest,
                                     public ::testing::WithParamInterface<UnsafeCase> {};

TEST_P(CrossPromotionUnsafeNameTest, AVideoWhoseNameWouldLeaveTheFolderIsRefused) {
    const auto& param = GetParam();
    // Starts from a valid record and changes the parsed JSON. The serialiser then escapes the
    // backslash in one of the cases, which pasting it into the text would not do.
    auto record = Object(App("Gem", 1, Creative("c1")));
    record->Set("slug", std::string(param.slug));
    record->Get("cross_promotion_medias")->Get(kSquare)->Get("creatives")->Get(0)->AsObject()->Set(
        "creative_id", std::string(param.creative));
    ServeApps(record->ToString());
    server.Serve("/videos/c1.mp4", Reply::Text("video bytes"));
    const auto manager = StartManager();
    auto init = manager->Init(CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434);
    ASSERT_TRUE(Settle(init));
    // Init itself succeeds, since the list and the pick are fine. The refusal comes when the file
    // name is formed, and it is reported in the error log.
    ASSERT_TRUE(init.IsResolved()) << ErrorText(init.Error());
    Frames(8);

    // No request at all: the name is checked before the download starts, not when the file is
    // written.
    EXPECT_EQ(RequestsTo("/videos/c1.mp4"), 0u);
    EXPECT_TRUE(Players(manager).empty());
    EXPECT_TRUE(CrossPromotionManager::CrossPromoUIInstances().empty());
    EXPECT_FALSE(log->Lines(Engine::LogType::Error).empty());
    const auto pick = CrossPromotionController::promotions().at(kSquare);
    EXPECT_FALSE(CrossPromotionManager::GetCrossPromoLocalPath(*pick).has_value());
    // Calling the download directly meets the same refusal, so the rule does not depend on the
    // caller having checked the path.
    auto download = manager->DownloadCrossPromoLocally(pick);
    Frame();
    EXPECT_TRUE(download.IsRejected());
}

// "sub/dir" would stay below the media folder and is refused all the same: a separator is not
// allowed in a name, wherever it leads. The backslash counts too, even on platforms where it is an
// ordinary character.
INSTANTIATE_TEST_SUITE_P(Cases, CrossPromotionUnsafeNameTest,
                         ::testing::Values(UnsafeCase{"SlugClimbsOut", "../../outside", "c1"},
                                           UnsafeCase{"SlugWithSlash", "sub/dir", "c1"},
                                           UnsafeCase{"CreativeWithBackslash", "Gem-slug", "..\\x"},
                                           UnsafeCase{"CreativeClimbsOut", "Gem-slug", "../c1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossPromotionManagerTest, ALinkInsideTheFolderThatLeadsOutIsNotUsed) {
    const auto outside = Root() / "outside.mp4";
    Engine::Files::WriteAllTextAtomic(outside, "not ours");
    std::filesystem::create_directories(MediaFolder());
    // The link has exactly the expected file name, so a check of the text alone would accept it.
    // It must be resolved to see that it ends outside the media folder.
    std::filesystem::create_symlink(outside, MediaFolder() / (std::string(kGemId) + ".mp4"));
    const auto gem = Model(App("Gem", 1, Creative("c1")));
    CrossPromotionManager::CrossPromoCurrentCreativesIdBeforeInit()[kSquare] = "c1";
    EXPECT_FALSE(CrossPromotionManager::GetCrossPromoLocalPath(*gem).has_value());

    // A name holding a NUL is refused too.
    auto nul = Model(App("Gem", 1, Creative("c1")));
    // The length of 5 is needed: built from the literal alone, the string would stop at the NUL
    // and become the ordinary "Gem".
    nul->Slug = std::string("Gem\0x", 5);
    EXPECT_FALSE(CrossPromotionManager::GetCrossPromoLocalPath(*nul).has_value());
}

} // namespace
