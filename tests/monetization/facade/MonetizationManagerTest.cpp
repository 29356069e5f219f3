/*
 * Starts the monetization facade through its consent, ads and purchases steps and checks what it
 * reports, refuses and relays. Consent must settle before ads can, and purchases are written only
 * after ads, so each test controls when the pop-up, the ad adapter and the store answer. A failed
 * step still lets the later ones run, but Init then resolves to false. Most checks read the three
 * step states as one string in the order gdpr, ads, iap: 0 is not settled, 1 started, -1 failed.
 * That state also decides whether an operation reaches its service or is refused.
 */
#include "tests/monetization/facade/FacadeFixture.h"

#include "monetization/analytics/AnalyticsCenter.h"
#include "platform/android/GeolocationPlugin.h"
#include "platform/android/JavaBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace MonetizationTests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vorbex::Services::ExternalServices::Analytics::AnalyticsCenter;
using Vorbex::Services::Monetization::MonetizationManager;

// These three must equal the names SetUp registers. A refusal is expected to be the name followed
// directly by the reason with no separator, as in "...IAPManagerNot initialized".
constexpr const char* kAds = "Vorbex.Services.Monetization.Ads.AdsManager";
constexpr const char* kIap = "Vorbex.Services.Monetization.IAP.IAPManager";
constexpr const char* kGdpr = "Vorbex.Services.ExternalServices.GDPR.GDPRManager";

class MonetizationManagerTest : public FacadeFixture {
protected:
    // The plug-in's next answer whether the player is in Europe fails.
    static void FailNextEuropeQuestion() {
        // Has to be armed before Init, since the call that fails is made during start-up. The
        // exception text given here is what later shows up after "Fail to Init : " in the log.
        Platform::Android::JavaBridge::FailNextCall(std::string(Platform::Android::GeolocationPlugin::kClassName),
                                                    "isInEurope", "java.lang.SecurityException: denied");
    }
};

// With the simulated provider Scripted() is null, so InitAll only has the store left to answer,
// and all three steps settle without a frame being run.
TEST_F(MonetizationManagerTest, EveryStepSucceeding) {
    const auto result = InitAll();
    EXPECT_EQ(Outcome(result), "true");
    EXPECT_EQ(States(), "1 1 1");
    EXPECT_THAT(TagsOf("Initialized correctly"), ElementsAre("gdpr", "ads", "iap"));
    EXPECT_TRUE(Facade()->IsCorrectlyInit());
    EXPECT_NE(AnalyticsCenter::_instance(), nullptr);
}

TEST_F(MonetizationManagerTest, PurchasesAreWrittenOnlyAfterTheAdsStep) {
    UseScriptedProvider();
    const auto result = Facade()->Init();
    // The store answered long before the ad adapter started.
    StorePurchasing::FinishInitialize();
    // The store's success is held back: iap stays 0 until the ads step settles, so BuyNoAds is
    // still rejected although the store is ready.
    EXPECT_EQ(States(), "1 0 0");
    EXPECT_EQ(Outcome(Facade()->BuyNoAds()), std::string("rejected: ") + kIap + "Not initialized");
    EXPECT_EQ(Outcome(result), "pending");

    Scripted()->ProviderInitialized().Raise(true);
    // One adapter start settles ads and then releases the waiting purchases result, with no
    // further store call.
    EXPECT_EQ(States(), "1 1 1");
    EXPECT_EQ(Outcome(result), "true");
}

// One row of the failure table: how to break a single start-up step and what must be seen
// afterwards.
struct FailingStep {
    const char* name;
    // Runs after a fresh SetUp and before Init, so it can still change settings, config and stored
    // consent.
    std::function<void(MonetizationManagerTest&)> arrange;
    // Run once Init was called (the store's answer and the adapter's start).
    std::function<void()> answer;
    // In the format of States(): "1 -1 1" means that only ads failed.
    const char* states;
    const char* tag;
    const char* message;
    // Together with the next flag this shows how far the ads step got. A missing ad id leaves the
    // centre made but no provider; a failing centre leaves neither.
    bool analyticsCentreExists;
    // Judged by whether the ads service holds a provider, not by its state.
    bool adsServiceStarted;
};

// Each row breaks one step and expects the other two to reach 1, so a failure neither stops the
// chain nor spreads along it.
TEST_F(MonetizationManagerTest, EachStepFailingInTurn) {
    const auto finishStore = [] { StorePurchasing::FinishInitialize(); };
    const std::vector<FailingStep> steps = {
        {"consent", [](MonetizationManagerTest&) {
             InEurope(true);
             FailNextEuropeQuestion();
         },
         finishStore, "-1 1 1", "gdpr", "java.lang.SecurityException: denied", true, true},
        {"missing ad id",
         [](MonetizationManagerTest&) {
             // Changes the loaded config object in place. The next row is unaffected because SetUp
             // puts the settings back and resets the config.
             Vorbex::Services::Monetization::MonetizationConfig::Instance()->Ads()->adMobAndroidId.clear();
         },
         finishStore, "1 -1 1", "ads",
         "ADS CONFIG : NO ADMOB ID FOUND FOR ANDROID. PLEASE SETUP YOUR ADS CONFIG CORRECTLY :)", true, false},
        {"no adapter",
         [](MonetizationManagerTest&) { Engine::Settings::Set(AdsManager::kSimulatedAdsSetting, "false"); },
         finishStore, "1 -1 1", "ads", "YOU HAVE NO PROVIDER BRIDGE IMPORTED", true, false},
        {"analytics centre",
         [](MonetizationManagerTest&) {
             // Answers stored earlier: the consent step asks nothing, the centre asks first for its consent.
             InEurope(true);
             // Without stored answers the consent step would use up the armed failure and the row
             // would give "-1 1 1". With them the failure reaches the analytics centre, whose
             // error counts against ads: "1 -1 1".
             Store(R"({"COPPA":1,"ALREADY_READ":1,"ADS":1,"ANALYTICS":1})");
             FailNextEuropeQuestion();
         },
         finishStore, "1 -1 1", "ads", "java.lang.SecurityException: denied", false, false},
        {"purchases", [](MonetizationManagerTest&) {},
         [] { StorePurchasing::FailInitialize(Platform::Purchasing::InitializationFailureReason::NoProductsAvailable); },
         "1 1 -1", "iap", "OnControllerInitializedFailed : NoProductsAvailable", true, true},
        // Without a purchases service the facade refuses its operations instead of reaching a missing one.
        {"no purchases service", [](MonetizationManagerTest&) { Engine::Application::SetIsPlaying(false); }, [] {},
         "1 1 -1", "iap", "No purchases service: the application is not playing", true, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // The facade and its services are singletons, so each row needs them rebuilt. Tearing down
        // first keeps the calls paired: the framework made the first SetUp and will make the last
        // TearDown.
        TearDown();
        SetUp();
        step.arrange(*this);
        // Init is called directly because InitAll would finish a pending store start-up itself,
        // and the purchases row needs that start-up to fail.
        const auto result = Facade()->Init();
        step.answer();

        // A failed step resolves the promise to false; it does not reject it.
        EXPECT_EQ(Outcome(result), "false");
        EXPECT_EQ(States(), step.states);
        // Exactly one error is expected under the failing step's tag. Errors under other tags are
        // not looked at here.
        EXPECT_THAT(Messages(Engine::LogType::Error, step.tag), ElementsAre(std::string("Fail to Init : ") + step.message));
        EXPECT_EQ(AnalyticsCenter::_instance() != nullptr, step.analyticsCentreExists);
        // The service object exists even when its step failed; only its provider may be null.
        EXPECT_EQ(Facade()->_adsContainer.Service->_adsProvider != nullptr, step.adsServiceStarted);
        EXPECT_FALSE(Facade()->IsCorrectlyInit());
    }
}

// DisplayGDPR returns nothing, so its refusal can only be seen as an error line in the log.
TEST_F(MonetizationManagerTest, ConsentFailingLeavesTheConsentServiceRefusing) {
    InEurope(true);
    FailNextEuropeQuestion();
    InitAll();
    Facade()->DisplayGDPR("shop");
    EXPECT_TRUE(log->HasLine(Engine::LogType::Error, std::string(kGdpr) + "Didn't initialized correctly"));
}

// Every guarded operation, with how it refuses: a rejected promise, or the logged text with its answer.
struct Guarded {
    const char* name;
    // Full name of the service whose state guards the operation; the expected refusal starts with
    // it.
    const char* service;
    // "rejects", or the answer given while logging ("false", "null", "nothing").
    const char* refusal;
    // Runs the operation and turns its answer into text, so promises, flags, objects and void
    // calls can be compared alike.
    std::function<std::string(MonetizationManager&)> call;
};

// IsRewardedReady, IsInterstitialReady and IsDisplayingBanner are left out because they answer
// false without logging; they have their own test below. A new guarded operation needs a row here
// to be covered.
std::vector<Guarded> GuardedOperations() {
    using M = MonetizationManager;
    // Captured by copy in the rows, since they outlive this function and a reference to it would
    // dangle.
    const auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
    return {
        {"DisplayInterstitial", kAds, "rejects", [](M& m) { return MonetizationFixture::Outcome(m.DisplayInterstitial("shop")); }},
        {"DisplayRewarded", kAds, "rejects", [](M& m) { return MonetizationFixture::Outcome(m.DisplayRewarded("shop", [] {})); }},
        {"DisplayBanner", kAds, "rejects", [](M& m) { return MonetizationFixture::Outcome(m.DisplayBanner()); }},
        {"HideBanner", kAds, "nothing", [](M& m) { m.HideBanner(); return std::string("nothing"); }},
        {"ReDisplayBanner", kAds, "rejects", [](M& m) { return MonetizationFixture::Outcome(m.ReDisplayBanner()); }},
        {"IsConditionalDisplay", kAds, "false", [flag](M& m) { return flag(m.IsConditionalDisplay()); }},
        {"BuyInApp", kIap, "rejects", [](M& m) { return MonetizationFixture::Outcome(m.BuyInApp("gems")); }},
        {"BuyInAppById", kIap, "rejects", [](M& m) { return MonetizationFixture::Outcome(m.BuyInAppById("gems.id")); }},
        {"BuyNoAds", kIap, "rejects", [](M& m) { return MonetizationFixture::Outcome(m.BuyNoAds()); }},
        {"ConsumeInApp", kIap, "rejects", [](M& m) { return MonetizationFixture::Outcome(m.ConsumeInApp("gems")); }},
        {"ConsumeNoAds", kIap, "rejects", [](M& m) { return MonetizationFixture::Outcome(m.ConsumeNoAds()); }},
        {"HasBought", kIap, "false", [flag](M& m) { return flag(m.HasBought("pack")); }},
        {"HasNoAds", kIap, "false", [flag](M& m) { return flag(m.HasNoAds()); }},
        {"RestorePurchase", kIap, "rejects", [](M& m) { return MonetizationFixture::Outcome(m.RestorePurchase()); }},
        {"GetInAppLocalizedInfo", kIap, "null",
         [](M& m) { return std::string(m.GetInAppLocalizedInfo("gems") ? "object" : "null"); }},
        {"DisplayGDPR", kGdpr, "nothing", [](M& m) { m.DisplayGDPR("shop"); return std::string("nothing"); }},
    };
}

// Runs every row in both refusing states. The states are written straight into the containers
// without Init, so no service has been started.
TEST_F(MonetizationManagerTest, GuardedOperationsRefuseUnlessTheirServiceStartedCorrectly) {
    // In Europe a consent pop-up can open, which gives the check for no pop-up at the end its
    // meaning.
    InEurope(true);
    for (const std::int32_t state : {0, -1}) {
        const std::string suffix = state == 0 ? "Not initialized" : "Didn't initialized correctly";
        for (const auto& operation : GuardedOperations()) {
            SCOPED_TRACE(std::string(operation.name) + " in state " + std::to_string(state));
            auto facade = Facade();
            // All three states are set alike, so it is the service name in the refusal that shows
            // which guard answered.
            facade->_adsContainer.CorrectlyInit = state;
            facade->_iapContainer.CorrectlyInit = state;
            facade->_gdprContainer.CorrectlyInit = state;
            // Cleared for each operation, after the facade was fetched, so the exact counts below
            // belong to this one call.
            log->Clear();

            const std::string answer = operation.call(*facade);
            const std::string refusal = std::string(operation.service) + suffix;
            // Made a string first because comparing two character pointers would compare
            // addresses, not text.
            if (std::string(operation.refusal) == "rejects") {
                EXPECT_EQ(answer, "rejected: " + refusal);
                // A rejected promise already carries the refusal, so it must not be logged as
                // well.
                EXPECT_EQ(log->Count(), 0u);
            } else {
                EXPECT_EQ(answer, operation.refusal);
                // The engine's own error line: no source tag.
                ASSERT_EQ(log->Count(), 1u);
                EXPECT_EQ(log->Lines()[0].type, Engine::LogType::Error);
                EXPECT_EQ(log->Lines()[0].tag, "");
                EXPECT_EQ(log->Lines()[0].message, refusal);
            }
        }
    }
    // Never touched: no store start-up, no consent pop-up.
    EXPECT_THAT(StorePurchasing::Calls(), IsEmpty());
    EXPECT_EQ(PopUp(), nullptr);
}

// Readiness questions differ from guarded operations: with ads at -1 they answer false and leave
// the log empty.
TEST_F(MonetizationManagerTest, ReadinessIsFalseWithoutALogWhenAdsFailed) {
    Vorbex::Services::Monetization::MonetizationConfig::Instance()->Ads()->adMobAndroidId.clear();
    InitAll();
    log->Clear();
    EXPECT_FALSE(Facade()->IsRewardedReady());
    EXPECT_FALSE(Facade()->IsInterstitialReady());
    EXPECT_FALSE(Facade()->IsDisplayingBanner());
    EXPECT_EQ(log->Count(), 0u);
    // Shows that the ads state really is failed, so the silence above does not come from a working
    // service.
    EXPECT_EQ(Outcome(Facade()->DisplayInterstitial("shop")),
              std::string("rejected: ") + kAds + "Didn't initialized correctly");
}

TEST_F(MonetizationManagerTest, ConsumingAnswersAtOnceWithTheConsumeResult) {
    InitAll();
    // The facade takes the configured name "pack", while the store completes the purchase under
    // its bundle "pack.id". The promise waits for that completion.
    const auto bought = Facade()->BuyInApp("pack");
    StorePurchasing::CompletePurchase("pack.id");
    ASSERT_EQ(Outcome(bought), "true");
    ASSERT_TRUE(Facade()->HasBought("pack"));

    // The answer is read at once, with no store completion in between. The pack is configured as
    // non-consumable, yet consuming it still makes HasBought false.
    const auto consumed = Facade()->ConsumeInApp("pack");
    EXPECT_EQ(Outcome(consumed), "true");
    EXPECT_FALSE(Facade()->HasBought("pack"));
    // A name the service does not know: its consume result, false, resolved all the same.
    EXPECT_EQ(Outcome(Facade()->ConsumeInApp("unknown")), "false");
}

// The scripted adapter leaves a gap between Init and the ads start, which is needed to raise an
// event before the relays are bound.
TEST_F(MonetizationManagerTest, RelaysTheTenAdEventsOnceBoundInSubscriptionOrder) {
    UseScriptedProvider();
    const auto result = Facade()->Init();
    // The service is already there while its step is pending, so the test can raise events on it
    // directly.
    auto ads = Facade()->_adsContainer.Service;
    std::vector<std::string> relayed;
    auto facade = Facade();
    // Two subscribers on the same event make the order of delivery visible.
    facade->RewardedLoaded.Subscribe([&](const std::string& e) { relayed.push_back("first RewardedLoaded " + e); });
    facade->RewardedLoaded.Subscribe([&](const std::string& e) { relayed.push_back("second RewardedLoaded " + e); });
    facade->BannerLoaded.Subscribe([&](const std::string& e) { relayed.push_back("BannerLoaded " + e); });
    facade->BannerHidden.Subscribe([&](const std::string& e) { relayed.push_back("BannerHidden " + e); });
    facade->BannerShown.Subscribe([&] { relayed.push_back("BannerShown"); });
    facade->InterstitialLoaded.Subscribe([&](const std::string& e) { relayed.push_back("InterstitialLoaded " + e); });
    facade->InterstitialClosed.Subscribe([&](const std::string& e) { relayed.push_back("InterstitialClosed " + e); });
    facade->InterstitialStarted.Subscribe([&] { relayed.push_back("InterstitialStarted"); });
    facade->RewardedClosed.Subscribe([&](const std::string& e) { relayed.push_back("RewardedClosed " + e); });
    facade->RewardedStarted.Subscribe([&] { relayed.push_back("RewardedStarted"); });
    facade->RewardedRewarded.Subscribe([&](const std::string& l) { relayed.push_back("RewardedRewarded " + l); });

    // Before the ads step settled: not relayed, and not repeated later.
    ads->RewardedLoaded.Raise(std::string("early"));
    // The ads step settles here and the relays are bound; the early event must not turn up
    // afterwards.
    Scripted()->ProviderInitialized().Raise(true);
    StorePurchasing::FinishInitialize();
    ASSERT_EQ(Outcome(result), "true");
    EXPECT_THAT(relayed, IsEmpty());

    const auto raiseAll = [&] {
        ads->BannerLoaded.Raise(std::string("b1"));
        ads->BannerHidden.Raise(std::string("b2"));
        ads->BannerShown.Raise();
        ads->InterstitialLoaded.Raise(std::string("i1"));
        ads->InterstitialClosed.Raise(std::string("i2"));
        ads->InterstitialStarted.Raise();
        ads->RewardedLoaded.Raise(std::string("r1"));
        ads->RewardedClosed.Raise(std::string("r2"));
        ads->RewardedStarted.Raise();
        ads->RewardedRewarded.Raise(std::string("shop"));
    };
    // Eleven entries from ten raised events, since RewardedLoaded has two subscribers. The order
    // is that of raiseAll.
    const std::vector<std::string> once = {
        "BannerLoaded b1",     "BannerHidden b2",        "BannerShown",       "InterstitialLoaded i1",
        "InterstitialClosed i2", "InterstitialStarted",  "first RewardedLoaded r1", "second RewardedLoaded r1",
        "RewardedClosed r2",   "RewardedStarted",        "RewardedRewarded shop"};
    raiseAll();
    EXPECT_EQ(relayed, once);

    // A second Init whose repeated start-ups succeed binds nothing again.
    relayed.clear();
    // The adapter and the store need no new answer this time. Had the relays been bound twice, the
    // next raiseAll would give 22 entries, not 11.
    EXPECT_EQ(Outcome(Facade()->Init()), "true");
    raiseAll();
    EXPECT_EQ(relayed, once);
    // The log was not cleared between the two Inits, so one tag per service means that the
    // repeated success is not logged again.
    EXPECT_THAT(TagsOf("Initialized correctly"), ElementsAre("gdpr", "ads", "iap"));
}

TEST_F(MonetizationManagerTest, NoAdEventIsRelayedWhenAdsFailed) {
    // With simulation off and no adapter registered, the ads step finds no provider and fails.
    Engine::Settings::Set(AdsManager::kSimulatedAdsSetting, "false");
    InitAll();
    std::vector<std::string> relayed;
    Facade()->RewardedLoaded.Subscribe([&](const std::string& e) { relayed.push_back(e); });
    // Raised on the service itself, which exists despite the failure; only the missing relay keeps
    // it from the subscriber.
    Facade()->_adsContainer.Service->RewardedLoaded.Raise(std::string());
    EXPECT_THAT(relayed, IsEmpty());
}

// A state of 1 is not final: a later Init can turn it to -1, while consent and purchases keep
// theirs.
TEST_F(MonetizationManagerTest, ALaterFailureMarksAServiceFailedAfterASuccess) {
    ASSERT_EQ(Outcome(InitAll()), "true");
    // The ads start-up checks its ad id on every call.
    Vorbex::Services::Monetization::MonetizationConfig::Instance()->Ads()->adMobAndroidId.clear();
    EXPECT_EQ(Outcome(Facade()->Init()), "false");
    EXPECT_EQ(States(), "1 -1 1");
}

TEST_F(MonetizationManagerTest, AnOpenConsentPopUpHoldsAdsAndPurchases) {
    InEurope(true);
    const auto result = Facade()->Init();
    StorePurchasing::FinishInitialize();
    // Passing frames do not settle the consent step; only an answer in the pop-up does.
    Frames(10);
    EXPECT_EQ(Outcome(result), "pending");
    EXPECT_EQ(States(), "0 0 0");
    EXPECT_EQ(Outcome(Facade()->DisplayRewarded("shop", [] {})), std::string("rejected: ") + kAds + "Not initialized");
    // A guarded question answers false here whatever was bought, so the log line is what tells a
    // refusal from a real no.
    EXPECT_FALSE(Facade()->HasNoAds());
    EXPECT_TRUE(log->HasLine(Engine::LogType::Error, std::string(kIap) + "Not initialized"));

    // Accepting settles consent and, within the same press, ads and the purchases result that was
    // waiting behind them.
    ASSERT_TRUE(Press(PopUp(), "FirstPage/AcceptButton"));
    EXPECT_EQ(Outcome(result), "true");
    EXPECT_EQ(States(), "1 1 1");
}

TEST_F(MonetizationManagerTest, ASecondInstanceIsRefused) {
    // The first instance must exist before the constructor is called, as that is what makes the
    // second one throw.
    Facade();
    try {
        MonetizationManager second;
        FAIL() << "a second instance was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "You shouldn't create a new instance of this class");
    }
}

} // namespace
} // namespace MonetizationTests
