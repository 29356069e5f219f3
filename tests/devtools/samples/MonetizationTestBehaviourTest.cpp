// The ads and purchases test scenes over the facade, their buttons pressed as a tester would.

#include "devtools/samples/IapTestBehaviour.h"
#include "devtools/samples/MonetizationTestBehaviour.h"
#include "monetization/iap/IAPController.h"
#include "tests/devtools/samples/MonetizationSamplesFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace SamplesTests {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Engine::Color;

// The store stand-in, except that a restore hands back the products it is given.
class RestoringStore final : public Vorbex::Services::Monetization::IAP::IAPController {
public:
    // Raises the whole restore inside the call: the start, one completed purchase for each id in
    // order, then the end. A listener that counts between the two outer events sees exactly the
    // owned ids, so two ids give "count 2", and a test can read the result without running a
    // frame.
    void RestorePurchases() override {
        // The empty exception pointer says that no error came with the start.
        StartRestoring.Raise(true, std::exception_ptr());
        for (const auto& id : owned) PurchaseCompleted.Raise(id);
        EndRestoring.Raise(true);
    }
    // Bundle ids, not product names. A test fills the list just before it restores; while it is
    // empty, a restore raises its start and end with nothing between them.
    std::vector<std::string> owned;
};

class MonetizationTestBehaviourTest : public MonetizationSamplesFixture {
protected:
    // The images are assigned before any frame runs, so they are in place when the caller's first
    // Frame() sets the scene going.
    Engine::Ref<MonetizationTestBehaviour> MakeScene() {
        auto scene = Engine::GameObject::Create("MonetizationTest")->AddComponent<MonetizationTestBehaviour>();
        scene->InitStatus = StatusImage("Init");
        scene->RewardedStatus = StatusImage("Rewarded");
        scene->InterStatus = StatusImage("Inter");
        scene->BannerStatus = StatusImage("Banner");
        return scene;
    }
    // init, rewarded, inter, banner
    static std::vector<Color> Colours(const Engine::Ref<MonetizationTestBehaviour>& scene) {
        // The order is fixed because the tests compare the whole list by position with
        // ElementsAre.
        return {scene->InitStatus->GetColor(), scene->RewardedStatus->GetColor(), scene->InterStatus->GetColor(),
                scene->BannerStatus->GetColor()};
    }
};

TEST_F(MonetizationTestBehaviourTest, StatusesFollowTheStartAndTheAdsReadinessWhileTheBannerStaysPending) {
    // Both outcomes of the store's start run in one test. TearDown and SetUp are called by hand to
    // give each pass a fresh facade, log and scene. They stay paired: the first TearDown closes
    // the framework's own SetUp, and the framework's last TearDown closes the second pass.
    for (const bool purchasesStart : {true, false}) {
        SCOPED_TRACE(purchasesStart);
        TearDown();
        SetUp();
        const auto scene = MakeScene();
        Frame();
        // The store has not answered: Init is still running.
        EXPECT_THAT(Colours(scene), ElementsAre(Color::Yellow(), Color::Yellow(), Color::Yellow(), Color::Yellow()));

        if (purchasesStart) {
            StorePurchasing::FinishInitialize();
        } else {
            StorePurchasing::FailInitialize(Platform::Purchasing::InitializationFailureReason::PurchasingUnavailable);
        }
        // Only the Init colour depends on how the store answered. The ads statuses are expected to
        // be the same in both passes, so a failed store must not hold the ads back.
        const Color init = purchasesStart ? Color::Green() : Color::Red();
        // Checked at once: nothing loaded yet.
        EXPECT_THAT(Colours(scene), ElementsAre(init, Color::Red(), Color::Red(), Color::Yellow()));
        // Long enough for the settings' loadingTime of 1.0 to pass, after which both ads are ready
        // and turn from red to green.
        Frames(90);
        EXPECT_THAT(Colours(scene), ElementsAre(init, Color::Green(), Color::Green(), Color::Yellow()));
    }
}

TEST_F(MonetizationTestBehaviourTest, EachButtonLogsWhatItsCallAnswered) {
    const auto scene = MakeScene();
    Frame();
    StorePurchasing::FinishInitialize();
    // The ads must have loaded before a button is pressed, hence the wait between the store's
    // answer and the first display.
    Frames(90);

    scene->DisplayRewarded();
    // Covers the simulated ad's displayTime of 2.0, so the ad has run to its end before its result
    // lines are looked for.
    Frames(200);
    EXPECT_THAT(EngineInfo(), Contains("Rewarded rewarded!"));
    EXPECT_THAT(EngineInfo(), Contains("Result rewarded : True"));

    // Shown whatever the time since the last ad: the conditional display is off.
    scene->DisplayInterstitial();
    Frames(200);
    EXPECT_THAT(EngineInfo(), Contains("Result interstitial : True"));
}

// The simulated provider never loads a banner: the scripted one tells how the banner went.
TEST_F(MonetizationTestBehaviourTest, TheBannerButtonLogsWhetherTheBannerLoaded) {
    // One way for the load to end: the text handed to BannerLoaded and the line the button must
    // then log. With "no fill" the line ends in False.
    struct Case {
        const char* loadError;
        const char* line;
    };
    for (const Case& c : {Case{"", "Result banner : True"}, Case{"no fill", "Result banner : False"}}) {
        SCOPED_TRACE(c.line);
        TearDown();
        SetUp();
        // The provider is swapped after SetUp, which starts everything afresh, and before the
        // scene exists, so that the scene's start already meets the scripted one.
        UseScriptedProvider();
        const auto scene = MakeScene();
        Frame();
        // With the scripted provider the test raises the provider's events itself, its
        // initialization included.
        Scripted()->ProviderInitialized().Raise(true);
        StorePurchasing::FinishInitialize();
        scene->DisplayBanner();
        // The press alone logs no result; the line has to wait for the provider's events raised
        // below.
        EXPECT_THAT(EngineInfo(), Not(Contains(HasSubstr("Result banner"))));
        Scripted()->BannerLoaded().Raise(std::string(c.loadError));
        // A shown banner's display ends when it is hidden.
        Scripted()->BannerHidden().Raise(std::string());
        Frames(2);
        EXPECT_THAT(EngineInfo(), Contains(c.line));
    }
}

// No frame runs here, so the scene has not started the services. Each press is refused with one
// exception line, two in all, and neither logs a result line.
TEST_F(MonetizationTestBehaviourTest, AButtonPressedBeforeTheAdsStartLogsTheRefusal) {
    const auto scene = MakeScene();
    scene->DisplayRewarded();
    scene->DisplayInterstitial();
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 2u);
    EXPECT_THAT(EngineInfo(), IsEmpty());
}

class IapTestBehaviourTest : public MonetizationSamplesFixture {
protected:
    Engine::Ref<IapTestBehaviour> MakeScene() {
        auto scene = Engine::GameObject::Create("IapTest")->AddComponent<IapTestBehaviour>();
        scene->InitStatus = StatusImage("Init");
        scene->NoAdsStatus = StatusImage("NoAds");
        scene->ConsomableStatus = StatusImage("Consomable");
        return scene;
    }
    // init, no ads, consumable
    static std::vector<Color> Colours(const Engine::Ref<IapTestBehaviour>& scene) {
        // Init comes first, then the two product statuses, matching the order of the expected
        // lists below.
        return {scene->InitStatus->GetColor(), scene->NoAdsStatus->GetColor(), scene->ConsomableStatus->GetColor()};
    }
    // Adds each comparison as 0 or 1. The whole text must match, so the different error logged
    // after a failed start is left out of the count.
    std::size_t NotReadyErrors() const {
        std::size_t count = 0;
        for (const auto& message : Errors()) count += message == kIapNotReadyText;
        return count;
    }
};

TEST_F(IapTestBehaviourTest, WithPurchasesNotReadyEachCheckShowsRedAndLogsTheRefusal) {
    const auto scene = MakeScene();
    Frame();
    // Checked from the start, while Init waits for the store.
    EXPECT_THAT(Colours(scene), ElementsAre(Color::Yellow(), Color::Red(), Color::Red()));
    // One check asks about two products, no ads and the consumable, and each question is refused
    // with an error of its own.
    EXPECT_EQ(NotReadyErrors(), 2u);
    // One check each half second (and its frame), each asking twice.
    for (std::size_t errors : {4u, 6u, 8u}) {
        // Thirty-five frames hold exactly one more check, so the count climbs by two a round: 2,
        // then 4, 6 and 8. A different check interval or frame length would break these numbers.
        Frames(35);
        EXPECT_EQ(NotReadyErrors(), errors);
    }

    StorePurchasing::FailInitialize(Platform::Purchasing::InitializationFailureReason::PurchasingUnavailable);
    // Read with no frame in between: Init follows the store's answer itself, not the half-second
    // check.
    EXPECT_EQ(scene->InitStatus->GetColor(), Color::Red());
    // Leaves time for another check after the failure, whose refusal now carries the text for a
    // failed start instead of the one for a start still to come.
    Frames(60);
    EXPECT_THAT(Colours(scene), ElementsAre(Color::Red(), Color::Red(), Color::Red()));
    EXPECT_THAT(Errors(), Contains("Vorbex.Services.Monetization.IAP.IAPManagerDidn't initialized correctly"));

    // A refused restore reports no count.
    scene->RestorePurchases();
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 1u);
    EXPECT_THAT(EngineInfo(), Not(Contains(HasSubstr("Restored"))));
}

TEST_F(IapTestBehaviourTest, InitStatusIsThePurchasesStateEvenWhenAnotherServiceFailed) {
    // Cleared before the first frame, so the services start without the id. That makes the
    // facade's overall start count as failed while the store still succeeds.
    Vorbex::Services::Monetization::MonetizationConfig::Instance()->Ads()->adMobAndroidId.clear();
    const auto scene = MakeScene();
    Frame();
    StorePurchasing::FinishInitialize();
    // The precondition of the test: if the whole facade had started correctly, a green Init would
    // not show which state it follows.
    ASSERT_FALSE(Facade()->IsCorrectlyInit());
    EXPECT_EQ(scene->InitStatus->GetColor(), Color::Green());
}

TEST_F(IapTestBehaviourTest, BuyingRestoringAndConsumingThroughTheStore) {
    auto store = std::make_shared<RestoringStore>();
    // The store is handed to the manager before the scene's first frame, so the purchases started
    // by the scene go through this object and its restore.
    IAPManager::Instance()->Init(store);
    const auto scene = MakeScene();
    Frame();
    StorePurchasing::FinishInitialize();
    EXPECT_THAT(Colours(scene), ElementsAre(Color::Green(), Color::Red(), Color::Red()));

    // Each step clears the log first, because ElementsAre below demands the exact list of lines.
    ClearLog();
    scene->BuyNoAds();
    scene->BuyConso();
    // Buying only queues the bundle ids at the store; nothing is owned or logged as a result until
    // CompletePurchase is called for each.
    EXPECT_THAT(StorePurchasing::PendingPurchases(), ElementsAre("noads.id", "iapconso.id"));
    StorePurchasing::CompletePurchase("noads.id");
    StorePurchasing::CompletePurchase("iapconso.id");
    EXPECT_THAT(EngineInfo(), ElementsAre("Result No Ads :True", "Result Buy Consomable"));
    // The product colours change at the periodic check, not at the purchase, so the wait must be
    // longer than the half second between checks.
    Frames(40);
    EXPECT_THAT(Colours(scene), ElementsAre(Color::Green(), Color::Green(), Color::Green()));

    ClearLog();
    scene->ConsoConso();
    // One press consumes both products, the consumable first and then no ads, which is why both
    // statuses go back to red.
    EXPECT_THAT(EngineInfo(), ElementsAre("Consume Consomable", "Consume NoAds"));
    EXPECT_THAT(IapInfo(), ElementsAre("Consuming iapconso.id/iapconso.id", "Consuming noads.id/noads.id"));
    Frames(40);
    EXPECT_THAT(Colours(scene), ElementsAre(Color::Green(), Color::Red(), Color::Red()));

    ClearLog();
    // "noads.id" was consumed just above and "pack.id" was never bought here, so whatever comes
    // back comes from the restore alone. The log shows the ids turned into product names:
    // "noads.id" becomes "NoAds".
    store->owned = {"noads.id", "pack.id"};
    scene->RestorePurchases();
    EXPECT_THAT(EngineInfo(), ElementsAre("Restored Purchases: count 2", "Restored :NoAds", "Restored :pack"));
    Frames(40);
    EXPECT_EQ(scene->NoAdsStatus->GetColor(), Color::Green());
}

} // namespace
} // namespace SamplesTests
