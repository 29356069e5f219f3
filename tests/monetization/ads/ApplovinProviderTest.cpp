/*
 * Drives ApplovinProvider against AdMediationSdk, which records the calls the adapter makes and
 * lets a test play the SDK's callbacks through its Answer functions. The fixture stores a
 * well-formed key and the ad ids, then builds an adapter; a test calls Init, gives an answer, and
 * compares the recorded calls, the raised events and the log lines. Init has to come before an
 * answer, and listeners have to be subscribed before the answer they are meant to hear. The last
 * two tests leave the fixture's adapter idle and run the same path through the manager, which
 * obtains its own provider from the type registry.
 */
#include "tests/monetization/ads/AdsManagerFixture.h"

#include "engine/scene/GameObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Platform::AdMediation::AdMediationSdk;
using Platform::AdMediation::BannerPosition;
using Platform::AdMediation::Call;
using Platform::AdMediation::ConsentDialogState;

// A fixture value of the key's form, never a real key.
const std::string kTestSdkKey(86, 'k');

class ApplovinProviderTest : public MonetizationTests::AdsManagerFixture {
protected:
    void SetUp() override {
        AdsManagerFixture::SetUp();
        // Init throws std::runtime_error on an empty or malformed key, so a well-formed one has to
        // be in place before a test calls it.
        Engine::Settings::Set(ApplovinProvider::kSdkKeySetting, kTestSdkKey);
        auto& ids = Ads()->applovinMaxConfig;
        // The two platforms get different ids, so a test that reads "inter" shows that the Android
        // set was taken; the other set would come out as "ios-inter".
        ids.androidInterstitialVideoId = "inter";
        ids.androidRewardedVideoId = "rew";
        ids.androidBannerId = "ban";
        ids.iosInterstitialVideoId = "ios-inter";
        ids.iosRewardedVideoId = "ios-rew";
        ids.iosBannerId = "ios-ban";
        adapter = std::make_unique<ApplovinProvider>();
    }
    void TearDown() override {
        // Released before the base tears down, in the reverse order of SetUp, so the adapter's
        // destructor still finds what the base has set up.
        adapter.reset();
        AdsManagerFixture::TearDown();
    }

    // Every adapter event, as "Name(text)", in order.
    void HearAdapter() {
        // Makes a listener for an event that carries a text. The parentheses stay even when the
        // text is empty: a successful load is heard as "InterstitialLoaded()", a failed one as
        // "InterstitialLoaded(inter => -5)". The name is captured as a bare pointer, so pass a
        // string literal, which outlives the listener.
        auto hear = [this](const char* name) {
            return [this, name](const std::string& text) { heard.push_back(std::string(name) + "(" + text + ")"); };
        };
        // For events without a payload; the missing parentheses tell them apart from a text event
        // that came with an empty text.
        auto hearBare = [this](const char* name) { return [this, name] { heard.push_back(name); }; };
        adapter->ProviderInitialized().Subscribe([this](bool success) {
            heard.push_back(success ? "ProviderInitialized(True)" : "ProviderInitialized(False)");
        });
        adapter->InterstitialLoaded().Subscribe(hear("InterstitialLoaded"));
        adapter->InterstitialStarted().Subscribe(hearBare("InterstitialStarted"));
        adapter->InterstitialClosed().Subscribe(hear("InterstitialClosed"));
        adapter->RewardedLoaded().Subscribe(hear("RewardedLoaded"));
        adapter->RewardedStarted().Subscribe(hearBare("RewardedStarted"));
        adapter->RewardedClosed().Subscribe(hear("RewardedClosed"));
        adapter->RewardedRewarded().Subscribe(hearBare("RewardedRewarded"));
        adapter->BannerLoaded().Subscribe(hear("BannerLoaded"));
        adapter->BannerShown().Subscribe(hearBare("BannerShown"));
        adapter->BannerHidden().Subscribe(hear("BannerHidden"));
    }
    // The adapter's engine info lines, in order.
    std::vector<std::string> AdapterLines() const {
        std::vector<std::string> lines;
        // rfind with position 0 can match only at the start of the message, so this is a prefix
        // test: a line that has the prefix further in is skipped. Warnings and errors are not
        // collected, as only the Log type is asked for.
        for (const auto& line : log->Lines(Engine::LogType::Log))
            if (line.message.rfind("ApplovinMAX : ", 0) == 0) lines.push_back(line.message);
        return lines;
    }
    static std::vector<std::string> CallNames() {
        std::vector<std::string> names;
        for (const auto& call : AdMediationSdk::Calls()) names.push_back(call.name);
        return names;
    }

    std::unique_ptr<ApplovinProvider> adapter;
    // Stays empty until HearAdapter has subscribed. Googletest builds a new fixture object for
    // each test, so nothing carries over from one to the next.
    std::vector<std::string> heard;
};

TEST_F(ApplovinProviderTest, InitTakesTheAndroidIdsAndStartsTheSdkWithTheKey) {
    EXPECT_EQ(adapter->Name(), "AppLovinMAX");
    // The ids are empty after construction, although the configuration is already filled; Init is
    // what copies them.
    EXPECT_EQ(adapter->InterstitialVideoId, "");
    adapter->Init(nullptr);
    EXPECT_EQ(adapter->InterstitialVideoId, "inter");
    EXPECT_EQ(adapter->RewardedVideoId, "rew");
    EXPECT_EQ(adapter->BannerId, "ban");
    // The match is exact: the key goes in before the start, and Init by itself sends no consent
    // flag and loads no ad.
    EXPECT_THAT(CallNames(), ElementsAre("SetSdkKey", "InitializeSdk"));
    EXPECT_EQ(AdMediationSdk::SdkKey(), kTestSdkKey);
    EXPECT_FALSE(adapter->IsReady()) << "until the SDK reports its start";
    EXPECT_FALSE(log->Contains(kTestSdkKey));
}

TEST_F(ApplovinProviderTest, AMissingOrMalformedKeyIsRefusedNamingOnlyTheSetting) {
    // A valid key has 86 characters. The list holds no key, one of 85, one of 86 whose last
    // character is a dash, and one of 87, so both the length and the character set are tested,
    // with the length missed by one on either side.
    const std::vector<std::string> keys = {"", std::string(85, 'a'), std::string(85, 'a') + "-",
                                           std::string(87, 'a')};
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        // The empty entry stands for a setting that is absent, so it is removed instead of being
        // stored as an empty text.
        if (key.empty()) {
            Engine::Settings::Unset(ApplovinProvider::kSdkKeySetting);
        } else {
            Engine::Settings::Set(ApplovinProvider::kSdkKeySetting, key);
        }
        // A new adapter for each key, so that one refused Init cannot influence the next.
        ApplovinProvider fresh;
        try {
            fresh.Init(nullptr);
            // Records the failure without leaving the loop, so the remaining keys are still tried.
            ADD_FAILURE() << "no refusal";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_THAT(message, HasSubstr("ad-mediation-sdk-key"));
            EXPECT_THAT(message, HasSubstr("JEWEL_AD_MEDIATION_SDK_KEY"));
            // Every string contains the empty string, so for the missing key this check would fail
            // whatever the message said.
            if (!key.empty()) {
                EXPECT_THAT(message, Not(HasSubstr(key)));
            }
        }
        EXPECT_EQ(AdMediationSdk::CallCount("InitializeSdk"), 0u);
    }
}

// One start of the SDK: the dialog state it reports, the consent given beforehand, and the calls
// expected after SetSdkKey and InitializeSdk, in order.
struct StartCase {
    const char* what;
    ConsentDialogState dialog;
    bool consent;
    std::vector<Call> flags;
};

class ApplovinStartTest : public ApplovinProviderTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ApplovinStartTest, TheFlagsReachTheSdkBeforeTheStartIsRaised) {
    const StartCase& c = GetParam();
    adapter->SetUserConsent(c.consent);
    EXPECT_EQ(AdMediationSdk::Calls().size(), 0u) << "the consent waits for the SDK's start";
    adapter->Init(nullptr);
    std::vector<Call> atTheEvent;
    // Starts as true so that the test fails if the event is never raised; the handler has to set
    // it to false.
    bool loggedAtTheEvent = true;
    // The calls are copied inside the handler because a look after AnswerSdkStarted would also
    // accept flags sent too late. The handler refers to locals of this test, so the event must not
    // be raised after the body has returned.
    adapter->ProviderInitialized().Subscribe([&](bool) {
        atTheEvent = AdMediationSdk::Calls();
        loggedAtTheEvent = !AdapterLines().empty();
    });
    AdMediationSdk::AnswerSdkStarted(c.dialog);

    std::vector<Call> expected{{"SetSdkKey", ""}, {"InitializeSdk", ""}};
    expected.insert(expected.end(), c.flags.begin(), c.flags.end());
    EXPECT_EQ(atTheEvent, expected);
    EXPECT_TRUE(adapter->IsReady());
    // The start line is missing while the handler runs and present once AnswerSdkStarted returns,
    // so the adapter raises the event first and logs afterwards.
    EXPECT_FALSE(loggedAtTheEvent);
    EXPECT_THAT(AdapterLines(), ElementsAre("ApplovinMAX : OnInitCallback"));

    adapter->SetUserConsent(!c.consent);
    EXPECT_EQ(AdMediationSdk::Calls(), expected) << "a later consent only changes what is kept";
}

// Applies and Unknown both pass the kept consent on, tried with true and with false. DoesNotApply
// sends no consent flag although consent was given, which leaves three calls in all instead of
// four. The age flag is sent as False in each case.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, ApplovinStartTest,
    ::testing::Values(
        StartCase{"applies", ConsentDialogState::Applies, true,
                  {{"SetIsAgeRestrictedUser", "False"}, {"SetHasUserConsent", "True"}}},
        StartCase{"unknown", ConsentDialogState::Unknown, false,
                  {{"SetIsAgeRestrictedUser", "False"}, {"SetHasUserConsent", "False"}}},
        StartCase{"does not apply", ConsentDialogState::DoesNotApply, true, {{"SetIsAgeRestrictedUser", "False"}}}),
    [](const auto& info) { return MonetizationTests::CaseName(info.param.what); });

// The answer is a function without arguments because the SDK's callbacks take different ones; each
// case binds its own. An empty list means that nothing may be logged or raised.
struct CallbackCase {
    const char* what;
    std::function<void()> answer;
    std::vector<std::string> lines;
    std::vector<std::string> heard;
};

class ApplovinCallbackTest : public ApplovinProviderTest, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(ApplovinCallbackTest, EachSdkCallbackIsLoggedThenRaised) {
    adapter->Init(nullptr);
    // Init alone is enough for the callbacks to arrive: no start is answered here. It also writes
    // no adapter line, or the exact comparison of the lines below would fail.
    HearAdapter();
    GetParam().answer();
    EXPECT_EQ(AdapterLines(), GetParam().lines);
    EXPECT_EQ(heard, GetParam().heard);
}

// A failure has no event of its own: it comes through the event that also reports success, with
// "id => code" as its text. A failed load of "rew" with 204 gives "RewardedLoaded(rew => 204)",
// and a failed display counts as a close. Clicks raise nothing, and only the banner's click is
// logged. Log lines are compared whole, spacing included.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, ApplovinCallbackTest,
    ::testing::Values(
        CallbackCase{"interstitial loaded", [] { AdMediationSdk::AnswerInterstitialLoaded("inter"); },
                     {"ApplovinMAX : OnInterstitialLoadedEvent"}, {"InterstitialLoaded()"}},
        CallbackCase{"interstitial load failed", [] { AdMediationSdk::AnswerInterstitialLoadFailed("inter", -5); },
                     {"ApplovinMAX : OnInterstitialFailedEvent inter => -5"}, {"InterstitialLoaded(inter => -5)"}},
        CallbackCase{"interstitial display failed",
                     [] { AdMediationSdk::AnswerInterstitialDisplayFailed("inter", 7); },
                     {"ApplovinMAX : InterstitialFailedToDisplayEventinter => 7"}, {"InterstitialClosed(inter => 7)"}},
        CallbackCase{"interstitial hidden", [] { AdMediationSdk::AnswerInterstitialHidden("inter"); },
                     {"ApplovinMAX : OnInterstitialDismissedEvent"}, {"InterstitialClosed()"}},
        CallbackCase{"interstitial displayed", [] { AdMediationSdk::AnswerInterstitialDisplayed("inter"); },
                     {"ApplovinMAX : OnInterstitialDisplayedEvent"}, {"InterstitialStarted"}},
        CallbackCase{"rewarded loaded", [] { AdMediationSdk::AnswerRewardedAdLoaded("rew"); },
                     {"ApplovinMAX : OnRewardedAdLoadedEvent"}, {"RewardedLoaded()"}},
        CallbackCase{"rewarded load failed", [] { AdMediationSdk::AnswerRewardedAdLoadFailed("rew", 204); },
                     {"ApplovinMAX : OnRewardedAdFailedEventrew => 204"}, {"RewardedLoaded(rew => 204)"}},
        CallbackCase{"rewarded display failed", [] { AdMediationSdk::AnswerRewardedAdDisplayFailed("rew", 3); },
                     {"ApplovinMAX : OnRewardedAdFailedToDisplayEventrew => 3"}, {"RewardedClosed(rew => 3)"}},
        CallbackCase{"rewarded displayed", [] { AdMediationSdk::AnswerRewardedAdDisplayed("rew"); },
                     {"ApplovinMAX : OnRewardedAdDisplayedEvent"}, {"RewardedStarted"}},
        CallbackCase{"rewarded clicked", [] { AdMediationSdk::AnswerRewardedAdClicked("rew"); }, {}, {}},
        CallbackCase{"rewarded hidden", [] { AdMediationSdk::AnswerRewardedAdHidden("rew"); },
                     {"ApplovinMAX : OnRewardedAdDismissedEvent"}, {"RewardedClosed()"}},
        CallbackCase{"reward", [] { AdMediationSdk::AnswerRewardedAdReceivedReward("rew", {"coins", 5}); },
                     {"ApplovinMAX : OnRewardedAdReceivedRewardEvent"}, {"RewardedRewarded"}},
        CallbackCase{"banner loaded", [] { AdMediationSdk::AnswerBannerAdLoaded("ban"); },
                     {"ApplovinMAX : OnBannerAdLoadedEvent"}, {"BannerLoaded()"}},
        CallbackCase{"banner clicked", [] { AdMediationSdk::AnswerBannerAdClicked("ban"); },
                     {"ApplovinMAX : OnBannerAdClickedEvent"}, {}},
        CallbackCase{"banner collapsed", [] { AdMediationSdk::AnswerBannerAdCollapsed("ban"); },
                     {"ApplovinMAX : OnBannerAdCollapsedEvent"}, {"BannerHidden()"}},
        CallbackCase{"banner expanded", [] { AdMediationSdk::AnswerBannerAdExpanded("ban"); },
                     {"ApplovinMAX : OnBannerAdExpandedEvent"}, {"BannerShown"}},
        CallbackCase{"banner load failed", [] { AdMediationSdk::AnswerBannerAdLoadFailed("ban", 9); },
                     {"ApplovinMAX : OnBannerAdLoadFailedEvent"}, {"BannerLoaded(ban => 9)"}}),
    [](const auto& info) { return MonetizationTests::CaseName(info.param.what); });

TEST_F(ApplovinProviderTest, DisplaysShowOnlyWhatTheSdkHasReady) {
    adapter->Init(nullptr);
    HearAdapter();
    // Nothing is loaded yet, so both displays are refused. The refusal is raised as a close with a
    // reason, so whoever waits for the ad to end still gets an answer.
    adapter->DisplayRewarded();
    adapter->DisplayInterstitial();
    EXPECT_THAT(heard, ElementsAre("RewardedClosed(rew => No ready)", "InterstitialClosed(inter => No ready)"));
    EXPECT_EQ(AdMediationSdk::CallCount("ShowRewardedAd") + AdMediationSdk::CallCount("ShowInterstitial"), 0u);

    adapter->LoadRewarded();
    adapter->LoadInterstitial();
    AdMediationSdk::AnswerRewardedAdLoaded("rew");
    AdMediationSdk::AnswerInterstitialLoaded("inter");
    adapter->DisplayRewarded();
    adapter->DisplayInterstitial();
    adapter->DisplayBanner();
    adapter->HideBanner();
    const auto calls = AdMediationSdk::Calls();
    // Skips the four calls already made: SetSdkKey, InitializeSdk, and one readiness question from
    // each refused display. In the rest, each full-screen ad is asked for its readiness just
    // before it is shown, while the banner goes straight to ShowBanner.
    EXPECT_THAT(std::vector<Call>(calls.begin() + 4, calls.end()),
                ElementsAre(Call{"LoadRewardedAd", "rew"}, Call{"LoadInterstitial", "inter"},
                            Call{"IsRewardedAdReady", "rew"}, Call{"ShowRewardedAd", "rew"},
                            Call{"IsInterstitialReady", "inter"}, Call{"ShowInterstitial", "inter"},
                            Call{"ShowBanner", "ban"}, Call{"HideBanner", "ban"}));
    // The first two lines come from the refused displays: a display is logged before its outcome
    // is known, and the refusal adds no line of its own.
    EXPECT_THAT(AdapterLines(), ElementsAre("ApplovinMAX : DisplayRewarded", "ApplovinMAX : DisplayInterstitial",
                                            "ApplovinMAX : LoadRewarded", "ApplovinMAX : LoadInterstitial",
                                            "ApplovinMAX : OnRewardedAdLoadedEvent",
                                            "ApplovinMAX : OnInterstitialLoadedEvent", "ApplovinMAX : DisplayRewarded",
                                            "ApplovinMAX : DisplayInterstitial", "ApplovinMAX : DisplayBanner",
                                            "ApplovinMAX : HideBanner"));
}

TEST_F(ApplovinProviderTest, TheBannerIsCreatedAtTheConfiguredEdge) {
    adapter->Init(nullptr);
    // Changed after Init on purpose: the adapter reads the position when it is asked, not once at
    // the start.
    Ads()->bannerPosition = Vorbex::Services::Monetization::BannerPosition::TOP;
    EXPECT_EQ(adapter->GetBannerPosition(), BannerPosition::TopCenter);
    adapter->LoadBanner();
    EXPECT_EQ(AdMediationSdk::BannerPositionOf("ban"), BannerPosition::TopCenter);
    Ads()->bannerPosition = Vorbex::Services::Monetization::BannerPosition::BOTTOM;
    EXPECT_EQ(adapter->GetBannerPosition(), BannerPosition::BottomCenter);
    // A second load creates the banner again, and the SDK then holds the new edge for the same id.
    adapter->LoadBanner();
    EXPECT_EQ(AdMediationSdk::BannerPositionOf("ban"), BannerPosition::BottomCenter);
    EXPECT_EQ(AdMediationSdk::Calls().back(), (Call{"CreateBanner", "ban BottomCenter"}));
}

TEST_F(ApplovinProviderTest, UnderTheManagerTheConsentReachesTheSdkBeforeTheFirstLoad) {
    // The registry is cleared and filled again before the manager's Init, so that the adapter
    // under test is the provider it picks up.
    Engine::TypeRegistry::ResetForTests();
    RegisterInterface();
    Engine::TypeRegistry::Register<ApplovinProvider>("ApplovinProvider").Interface<IAdsProvider>();
    auto started = manager->Init();
    ASSERT_EQ(manager->_adsProvider->Name(), "AppLovinMAX");
    Advance(40);
    EXPECT_TRUE(started.IsPending()) << "an SDK that does not report its start holds the start-up";
    EXPECT_EQ(AdMediationSdk::CallCount("LoadInterstitial"), 0u);
    AdMediationSdk::AnswerSdkStarted(ConsentDialogState::Applies);
    // Resolved within the SDK's answer itself, with no further Advance.
    EXPECT_TRUE(started.IsResolved());
    // Both flags stand before the first load, so no ad is requested before the SDK knows the
    // consent. The test sets no consent itself; the True arrives by way of the manager. No banner
    // is loaded during the start-up.
    EXPECT_THAT(AdMediationSdk::Calls(),
                ElementsAre(Call{"SetSdkKey", ""}, Call{"InitializeSdk", ""}, Call{"SetIsAgeRestrictedUser", "False"},
                            Call{"SetHasUserConsent", "True"}, Call{"LoadInterstitial", "inter"},
                            Call{"LoadRewardedAd", "rew"}));
}

TEST_F(ApplovinProviderTest, UnderTheManagerARewardAfterTheHideRunsTheCallbackOnceAndTheBannerShows) {
    Engine::TypeRegistry::ResetForTests();
    RegisterInterface();
    Engine::TypeRegistry::Register<ApplovinProvider>("ApplovinProvider").Interface<IAdsProvider>();
    auto holder = Engine::GameObject::Create("Banner");
    auto background = holder->AddComponent<BannerBackgroundBehaviour>();
    auto picture = Engine::GameObject::Create("Picture");
    // Starts inactive, so finding it active later proves that showing the banner switched it on.
    picture->SetActive(false);
    background->Background = picture->AddComponent<Engine::Image>();
    manager->Init();
    AdMediationSdk::AnswerSdkStarted(ConsentDialogState::Applies);
    // Makes the rewarded ad ready; without this answer the display would be refused and
    // ShowRewardedAd would not be called.
    AdMediationSdk::AnswerRewardedAdLoaded("rew");

    int rewards = 0;
    auto shown = manager->DisplayRewarded("x5", [&] { ++rewards; });
    EXPECT_EQ(AdMediationSdk::CallCount("ShowRewardedAd"), 1u);
    AdMediationSdk::AnswerRewardedAdDisplayed("rew");
    // The hide comes before the reward here. Closing the ad must not run the callback by itself,
    // nor may it drop a reward that follows: the count stays 0 after the hide and becomes 1 with
    // the reward.
    AdMediationSdk::AnswerRewardedAdHidden("rew");
    EXPECT_EQ(rewards, 0);
    AdMediationSdk::AnswerRewardedAdReceivedReward("rew", {"coins", 1});
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(shown.Value());

    auto banner = manager->DisplayBanner();
    // The background is already on before the SDK reports the banner as loaded.
    EXPECT_TRUE(picture->ActiveSelf());
    AdMediationSdk::AnswerBannerAdLoaded("ban");
    EXPECT_TRUE(AdMediationSdk::IsBannerShowing("ban"));
    manager->HideBanner();
    EXPECT_FALSE(AdMediationSdk::IsBannerShowing("ban"));
    EXPECT_FALSE(picture->ActiveSelf());
    // Read after the hide, the banner's result is false, whereas the rewarded display that earned
    // its reward gave true.
    EXPECT_FALSE(banner.Value());
}

} // namespace
