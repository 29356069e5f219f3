/*
 * Checks what the player sees of cross-promotion: the media view, the square view, components for
 * a single promotion and the full-screen interstitial. A promotion gets in place either along the
 * whole path of server, manager and Init, or by writing directly into the static tables of the
 * controller and the manager. The views choose and show their promotion when their object is
 * activated, so their fields are assigned while it is inactive. The tests then read enabled
 * elements, time scale, events, server requests and log lines.
 */
#include "monetization/crosspromotion/CrossPromotionBehaviour.h"
#include "monetization/crosspromotion/CrossPromotionController.h"
#include "monetization/crosspromotion/CrossPromotionInter.h"
#include "monetization/crosspromotion/CrossPromotionMediasView.h"
#include "monetization/crosspromotion/CrossPromotionSquare.h"
#include "monetization/crosspromotion/SceneCrossPromoInterstitial.h"

#include "engine/camera/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/settings/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/monetization/crosspromotion/CrossPromotionSceneFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MonetizationTests::CrossPromotionSceneFixture;
using System::Collections::Generic::CrossPromotionSquare;
using TestSupport::Reply;
using Vorbex::Services::MetaGame::CrossPromotion::CROSSPROMOTION_FORMAT;
using Vorbex::Services::MetaGame::CrossPromotion::CrossPromotionMediasView;
using Vorbex::Services::MetaGame::CrossPromotion::SceneCrossPromoInterstitial;
using ::testing::ElementsAre;

class CrossPromotionViewsTest : public CrossPromotionSceneFixture {
protected:
    // A promotion id is the slug, the format's wire name and the creative id joined by "$"; the
    // slug here is the one App("Gem", ...) makes.
    static constexpr const char* kGemSquare = "Gem-slug$video_square_404_434$c1";

    // A view of that kind on an inactive object with its video and picture elements, then activated.
    template <class View>
    Engine::Ref<View> MakeView(CROSSPROMOTION_FORMAT format, bool activate = true) {
        auto object = Engine::GameObject::Create("view");
        // On an active object AddComponent would run the view's activation at once, with no
        // format, location or elements set.
        object->SetActive(false);
        auto view = object->AddComponent<View>();
        view->crossPromoFormat = format;
        view->location = "home";
        view->videoContainer = Engine::GameObject::Create("video")->AddComponent<Engine::Image>();
        view->image = Engine::GameObject::Create("image")->AddComponent<Engine::Image>();
        // Passing false leaves the object inactive, so the caller can assign further fields before
        // activating it.
        if (activate) object->SetActive(true);
        return view;
    }
    static bool Enabled(const Engine::Ref<Engine::Behaviour>& element) { return element->Enabled(); }
};

// No manager is started here. Activation must cope with that: it hides both elements, logs a
// warning and leaves PromotedApplication null.
TEST_F(CrossPromotionViewsTest, WithoutAManagerAViewOnlyHidesItsElements) {
    const auto view = MakeView<CrossPromotionMediasView>(CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434);
    EXPECT_FALSE(Enabled(view->videoContainer));
    EXPECT_FALSE(view->image->Enabled());
    EXPECT_TRUE(Logged(Engine::LogType::Warning, "You should have put this script to a SceneObject"));
    EXPECT_EQ(view->PromotedApplication, nullptr);
}

// Follows one video from the server to the screen: downloaded and prepared by the manager, started
// by the view's activation and stopped when the view goes away.
TEST_F(CrossPromotionViewsTest, AVideoViewShowsThePreparedVideoAndPausesItWhenDisabled) {
    server.Serve("/videos/c1.mp4", Reply::Text("video bytes"));
    ServeApps(App("Gem", 1, Creative("c1")));
    const auto manager = StartManager();
    Prepare(manager, CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434);
    // Prepare has waited for the video, so there is a player to take. It belongs to the manager's
    // object, not to the view's.
    const auto player = Players(manager).front();

    const auto view = MakeView<CrossPromotionMediasView>(CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434);
    ASSERT_NE(view->PromotedApplication, nullptr);
    EXPECT_EQ(view->_crossPromoId, kGemSquare);
    EXPECT_TRUE(Enabled(view->videoContainer));
    EXPECT_FALSE(view->image->Enabled());
    EXPECT_TRUE(player->IsPlaying());
    // One showing gives one event, and its first parameter is the location that MakeView set.
    const auto events = Events("print CP video_square_404_434");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters.front(), (std::pair<std::string, Platform::Facebook::AppEventValue>(
                                                "location", std::string("home"))));

    // Deactivating the view stops the video and takes the texture off the player. The player
    // itself lives on with the manager, so it can still be inspected.
    view->GetGameObject()->SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->TargetTexture(), nullptr);
}

// The manager runs, but the no-ads purchase comes first. No promotion is served in this test, so
// it is the warning text that tells this case from having nothing to show.
TEST_F(CrossPromotionViewsTest, APlayerWithNoAdsIsShownNothing) {
    // Given before the manager starts, so the purchase is already there when anything asks for it.
    GiveNoAds();
    const auto manager = StartManager();
    const auto view = MakeView<CrossPromotionMediasView>(CROSSPROMOTION_FORMAT::POPUP);
    EXPECT_EQ(view->PromotedApplication, nullptr);
    EXPECT_FALSE(view->image->Enabled());
    EXPECT_TRUE(Logged(Engine::LogType::Warning, "Cross promo disabled because of No Ads"));
}

// One row of the square view's table: the first five fields set the scene and the last three are
// what must be seen. The name also becomes part of the test's name, so it may hold only letters
// and digits.
struct SquareCase {
    const char* name;
    CROSSPROMOTION_FORMAT format;
    const char* wireName;
    bool prepared;     // the promotion is there to show
    bool withCreative; // its creative names one of its creatives
    bool shown;        // frame and title shown
    bool marks;        // ad mark and logo shown
    bool picture;      // the picture element enabled
};

class CrossPromotionSquareTest : public CrossPromotionViewsTest, public ::testing::WithParamInterface<SquareCase> {};

TEST_P(CrossPromotionSquareTest, TheSquareViewFramesWhatItShows) {
    const auto& param = GetParam();
    const auto manager = StartManager();
    // Fills the static tables by hand instead of going through Init, which keeps server and
    // downloads out of this test. The promotion, its current creative and its UI instance must
    // agree on the format's wire name.
    if (param.prepared) {
        // Without a creative the record has an empty list, and the current creative id below is an
        // empty string as well.
        const auto model = Model(App("Gem", 1, param.withCreative ? Creative("c1") : "[]", false, param.wireName),
                                 param.format);
        CrossPromotionController::promotions()[param.wireName] = model;
        const std::string creative = param.withCreative ? "c1" : "";
        CrossPromotionManager::CrossPromoCurrentCreativesIdBeforeInit()[param.wireName] = creative;
        // The key has to have the form of a promotion id, for example "Gem-slug$popup$c1", since
        // that is what the instance is found by.
        CrossPromotionManager::CrossPromoUIInstances()["Gem-slug$" + std::string(param.wireName) + "$" + creative] =
            std::make_shared<Vorbex::Services::MetaGame::CrossPromotion::CrossPromotionUIImageManager>(model);
    }
    // Kept inactive because the square view has five more elements to assign; they must be there
    // when activation decides what to show.
    auto view = MakeView<CrossPromotionSquare>(param.format, false);
    view->whiteContainer = Engine::GameObject::Create("white");
    view->gameTitle = Engine::GameObject::Create("title")->AddComponent<Engine::Text>();
    view->shadow = Engine::GameObject::Create("shadow")->AddComponent<Engine::Image>();
    view->adIcon = Engine::GameObject::Create("ad");
    view->vorbexLogoBackground = Engine::GameObject::Create("logo");
    view->GetGameObject()->SetActive(true);

    // White frame, title and shadow share one expectation: they appear or stay hidden together.
    // The ad mark and the logo are a second group, which the plain picture row leaves hidden
    // although the frame is shown.
    EXPECT_EQ(view->whiteContainer->ActiveSelf(), param.shown);
    EXPECT_EQ(view->gameTitle->Enabled(), param.shown);
    EXPECT_EQ(view->shadow->Enabled(), param.shown);
    EXPECT_EQ(view->adIcon->ActiveSelf(), param.marks);
    EXPECT_EQ(view->vorbexLogoBackground->ActiveSelf(), param.marks);
    EXPECT_EQ(view->image->Enabled(), param.picture);
    // The title is the application's name from the record, and is checked only where it is
    // visible.
    if (param.shown) {
        EXPECT_EQ(view->gameTitle->GetText(), "Gem");
    }
    // The warning belongs to the row with no promotion at all. The row without a creative also
    // shows nothing, but no message is checked for it.
    if (!param.prepared) {
        EXPECT_TRUE(Logged(Engine::LogType::Warning, "No cross promotions"));
    }
}

// "PictureWithoutCreative" has a promotion in place but no creative id, and must look just like
// having no promotion: nothing framed, no picture. The lambda turns the row's name into the test's
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrossPromotionSquareTest,
    ::testing::Values(SquareCase{"NothingToShow", CROSSPROMOTION_FORMAT::POPUP, "popup", false, true, false, false,
                                 false},
                      SquareCase{"Picture", CROSSPROMOTION_FORMAT::POPUP, "popup", true, true, true, false, true},
                      SquareCase{"PictureWithoutCreative", CROSSPROMOTION_FORMAT::POPUP, "popup", true, false, false,
                                 false, false},
                      // A square format without a video element shows its picture element, with the marks.
                      SquareCase{"SquareFormat", CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434, "video_square_404_434",
                                 true, true, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows a click from the view to the store page, the tracking request and the stopped game, then
// back through ClickToResume.
TEST_F(CrossPromotionViewsTest, AStoreClickTracksOpensTheStoreAndHoldsTheGameUntilResumed) {
    ServeApps(App("Gem", 1, Creative("c1"), false, "popup"));
    server.Serve("/click/Gem", Reply::Text("ok"));
    const auto manager = StartManager();
    // A popup with isVideo false has no video to wait for, so Init alone is enough and Prepare is
    // not used.
    auto init = manager->Init(CROSSPROMOTION_FORMAT::POPUP);
    ASSERT_TRUE(Settle(init));
    auto view = MakeView<CrossPromotionMediasView>(CROSSPROMOTION_FORMAT::POPUP, false);
    view->resumeOverlay = Engine::GameObject::Create("overlay");
    // Starts hidden, so that finding it active later proves that GoToStore turned it on.
    view->resumeOverlay->SetActive(false);
    view->GetGameObject()->SetActive(true);
    ASSERT_NE(view->PromotedApplication, nullptr);

    // Overlay, time scale and store page are checked with no frame in between: they must change
    // within the call. The tracking request goes out in the background and needs the frames
    // stepped below.
    view->GoToStore();
    EXPECT_TRUE(view->resumeOverlay->ActiveSelf());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_THAT(Platform::AppStore::AppStorePlugin::OpenedPages(), ElementsAre("com.test.Gem"));
    ASSERT_TRUE(FramesUntil([&] { return server.RequestCount() == 2; }));
    // Request 0 was the promotion list that Init loaded, so the click is request 1.
    const auto click = server.Request(1);
    EXPECT_EQ(click.method, "GET");
    EXPECT_EQ(click.path, "/click/Gem");
    // The promotion id stands as the creative of the click's site id.
    EXPECT_NE(click.query.find("site_id=gems%24popup%24Gem-slug%24popup%24c1"), std::string::npos) << click.query;

    // Restores the time scale and hides the overlay, undoing what GoToStore did to the game.
    view->ClickToResume();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(view->resumeOverlay->ActiveSelf());

    // A view without an overlay must log a warning on resuming and not fail on the null reference.
    view->resumeOverlay = nullptr;
    view->ClickToResume();
    EXPECT_TRUE(Logged(Engine::LogType::Warning,
                       "Need to defined a resumeOverlay in the CrossPromotionMediasView script"));
}

// --- single-promotion components -----------------------------------------------------------------------------------

class ShownPromotion : public Vorbex::Services::MetaGame::CrossPromotion::CrossPromotionBehaviour {
public:
    // Records the hooks as the base class calls them, so one comparison shows their order and that
    // none ran twice.
    std::vector<std::string> calls;

protected:
    void BeforeLoading() override { calls.push_back("before"); }
    void FailedPromotion() override { calls.push_back("failed"); }
    void DisplayAds(const std::shared_ptr<Vorbex::Services::MetaGame::CrossPromotion::CrossPromotionModel>& promotion)
        override {
        // The name is optional in a promotion; a missing one would be recorded as "display " with
        // nothing after it.
        calls.push_back("display " + promotion->Name.value_or(""));
    }
};

// Takes one component through its life: loading when activated, being switched off and on, a
// click, and fitting an element to the screen.
TEST_F(CrossPromotionViewsTest, APromotionComponentLoadsOnceReportsItsClickAndFitsTheScreen) {
    ServeApps(App("Gem", 1, Creative("c1"), false, "popup"));
    auto object = Engine::GameObject::Create("promo");
    object->SetActive(false);
    const auto promo = object->AddComponent<ShownPromotion>();
    promo->Image = object->AddComponent<Engine::Image>();
    object->SetActive(true);
    // Loading begins with the activation itself, and the picture stays hidden until there is
    // something to show.
    EXPECT_TRUE(promo->IsLoading());
    EXPECT_FALSE(promo->Image->Enabled());
    ASSERT_TRUE(FramesUntil([&] { return promo->_promotion != nullptr; }));
    // Switching the object off and on must not load again. A second load would add another
    // "before" to the calls, and the four frames give it time to show.
    object->SetActive(false);
    object->SetActive(true);
    Frames(4);
    EXPECT_THAT(promo->calls, ElementsAre("before", "display Gem"));

    // A click does two things: it reports an event with the application's name and the format, and
    // it opens the click link.
    promo->OnClickAds();
    const auto events = Events("CROSSPROMO_CLICKED");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters, (Platform::Facebook::AppEventParameters{{"APP_NAME", std::string("Gem")},
                                                                            {"TYPE", std::string("popup")}}));
    ASSERT_EQ(Engine::Application::OpenedUrls().size(), 1u);
    // Only the start is compared, up to the "?", because the query ends in a click id that is new
    // each time.
    EXPECT_EQ(Engine::Application::OpenedUrls()[0].rfind(server.Url("/click/Gem?"), 0), 0u);

    // 1080 x 2340 screen, 404 x 434 media: the width limits, 0.8 * 1080 / 404.
    Engine::Screen::SetWidth(1080);
    Engine::Screen::SetHeight(2340);
    auto rect = Engine::GameObject::Create("rect")->AddComponent<Engine::RectTransform>();
    promo->ResizeElement(*rect);
    // 0.8 * 1080 is 864 wide, and the same scale makes 434 about 928.2 high. The 404 by 434 comes
    // from the record's config; the popup entry in the format table is 900 by 1500.
    EXPECT_NEAR(rect->SizeDelta().x, 864.0f, 0.01f);
    EXPECT_NEAR(rect->SizeDelta().y, 434.0f * 864.0f / 404.0f, 0.01f);
}

// The promotion list answers with status 500. The component must end its loading state and call
// the failure hook, with no display in between.
TEST_F(CrossPromotionViewsTest, APromotionComponentWhoseLoadFailsSaysSoAndStopsLoading) {
    server.Serve(kRoute, Reply::Status(500));
    auto object = Engine::GameObject::Create("promo");
    const auto promo = object->AddComponent<ShownPromotion>();
    ASSERT_TRUE(FramesUntil([&] { return !promo->IsLoading(); }));
    EXPECT_THAT(promo->calls, ElementsAre("before", "failed"));
    EXPECT_FALSE(log->Lines(Engine::LogType::Warning).empty());
    // With no promotion loaded a click must do nothing, so no address is opened.
    promo->OnClickAds();
    EXPECT_TRUE(Engine::Application::OpenedUrls().empty());
}

// --- the interstitial ----------------------------------------------------------------------------------------------

class CrossPromotionInterstitialTest : public CrossPromotionViewsTest {
protected:
    // The interstitial switches the main camera off while it is shown and on again when it closes,
    // so the tests need one carrying the "MainCamera" tag.
    void SetUp() override {
        CrossPromotionViewsTest::SetUp();
        mainCamera = Engine::GameObject::Create("Main Camera");
        mainCamera->SetTag("MainCamera");
        mainCamera->AddComponent<Engine::Camera>();
    }
    Engine::Ref<Engine::GameObject> mainCamera;
};

// Covers a full showing: the promise returned by GetInterstitial stays pending while the
// interstitial is on screen and gives true once the player closes it.
TEST_F(CrossPromotionInterstitialTest, TheInterstitialStopsTimeShowsItsCloseButtonLateAndClosesWithTrue) {
    // The name must be the one GetInterstitial loads; BuildScene then creates the root, the view,
    // the camera and the close button.
    Engine::SceneManager::RegisterScene("CrossPromoInterstitial", &SceneCrossPromoInterstitial::BuildScene);
    server.Serve("/videos/c1.mp4", Reply::Text("video bytes"));
    // App's config says 404 by 434 here too, but the size checked below is that of the format, 320
    // by 570. Scaled by 1080 / 320 = 3.375 it becomes 1080 by 1923.75, which fits within the
    // height of 2340.
    ServeApps(App("Gem", 1, Creative("c1"), true, "video_interstitial_320_570"));
    const auto manager = StartManager();
    Prepare(manager, CROSSPROMOTION_FORMAT::VIDEO_INTERSTITIAL_320_570);

    auto shown = CrossPromotionController::GetInterstitial("level end");
    Frame();
    Frame();
    // The scene is up after these two frames, but being shown does not settle the promise; closing
    // does.
    ASSERT_TRUE(shown.IsPending());
    const auto root = Engine::GameObject::Find("CrossPromoInterstitial");
    ASSERT_NE(root, nullptr);
    const auto scene = root->GetComponent<SceneCrossPromoInterstitial>();
    // Time stands still during the interstitial, so the delay of the close button has to count
    // real seconds; scaled time would never reach it.
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(mainCamera->ActiveSelf());
    EXPECT_TRUE(scene->InterstitialCamera->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(scene->CloseButton->ActiveSelf());
    // Fitted to the 1080 x 2340 screen: 320 x 570 by 1080 / 320.
    EXPECT_NEAR(scene->adTransform->SizeDelta().x, 1080.0f, 0.01f);
    ASSERT_NE(scene->InterstitialView()->PromotedApplication, nullptr);
    // The location given to GetInterstitial is handed on to the view, which reports it in the
    // event checked further down.
    EXPECT_EQ(scene->InterstitialView()->location, "level end");

    Frames(10); // 2.5 + 0.5 real seconds
    EXPECT_FALSE(scene->CloseButton->ActiveSelf());
    Frames(3);
    EXPECT_TRUE(scene->CloseButton->ActiveSelf());
    // Asked for after the close button checks, because Events steps 30 frames and would let the
    // delay run out.
    const auto events = Events("print CP video_interstitial_320_570");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters.front().second, Platform::Facebook::AppEventValue(std::string("level end")));

    // Goes through the button's own click event, so the link between button and closing is tested
    // as well.
    scene->CloseButton->GetComponent<Engine::Button>()->OnClick().Invoke();
    ASSERT_TRUE(Settle(shown));
    EXPECT_TRUE(shown.Value());
    // Closing must undo what opening changed: time runs, the main camera is back and the scene is
    // unloaded.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(mainCamera->ActiveSelf());
    EXPECT_FALSE(Engine::SceneManager::GetSceneByName("CrossPromoInterstitial").IsValid());
}

// The scene loads, but its root has no SceneCrossPromoInterstitial. The caller gets a resolved
// false, not a rejection, and must not be left with time stopped.
TEST_F(CrossPromotionInterstitialTest, AnInterstitialSceneWithoutItsControllerGivesFalseWithTimeRunning) {
    Engine::SceneManager::RegisterScene("CrossPromoInterstitial",
                                        [](Engine::Scene&) { Engine::GameObject::Create("bare root"); });
    const auto manager = StartManager();
    // These three static tables make the format count as ready without a download. GetInterstitial
    // then gets past its readiness check and as far as loading the scene.
    CrossPromotionManager::CrossPromoIdsPerFormats()["video_interstitial_320_570"].push_back("x$y$z");
    CrossPromotionController::promotions()["video_interstitial_320_570"] =
        Model(App("Gem", 1, Creative("c1"), true, "video_interstitial_320_570"),
              CROSSPROMOTION_FORMAT::VIDEO_INTERSTITIAL_320_570);
    CrossPromotionManager::CrossPromoCurrentCreativesIdBeforeInit()["video_interstitial_320_570"] = "c1";

    auto shown = CrossPromotionController::GetInterstitial("menu");
    ASSERT_TRUE(Settle(shown));
    ASSERT_TRUE(shown.IsResolved());
    EXPECT_FALSE(shown.Value());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Logged(Engine::LogType::Warning, "No Root SceneCrossPromoInterstitial Found"));
}

// Readiness is checked before anything else happens. Both promises are already rejected when the
// call returns, with no frame stepped, and time is never stopped.
TEST_F(CrossPromotionInterstitialTest, WithoutAManagerOrAPreparedVideoTheInterstitialIsNotReady) {
    auto withoutManager = CrossPromotionController::GetInterstitial("menu");
    ASSERT_TRUE(withoutManager.IsRejected());
    EXPECT_EQ(ErrorText(withoutManager.Error()), "CrossPromo is not ready");

    // The returned reference can be dropped, since the manager stands in the scene. It has no
    // promotion prepared, and the message is the same as without a manager.
    StartManager();
    auto nothingPrepared = CrossPromotionController::GetInterstitial("menu");
    ASSERT_TRUE(nothingPrepared.IsRejected());
    EXPECT_EQ(ErrorText(nothingPrepared.Error()), "CrossPromo is not ready");
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

} // namespace
