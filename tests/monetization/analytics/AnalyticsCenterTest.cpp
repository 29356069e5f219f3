/*
 * Checks how the analytics centre hands events, transactions and user properties to its providers.
 * A call names a list of providers; delivery follows some frames later, separately for each
 * provider and only once that provider is ready, so the tests call Settle before they look at what
 * the SDKs recorded. Facebook becomes ready through FinishInit, which lets a test hold its
 * deliveries back. Where the SDK records are not enough, Install puts a recording provider into
 * the running centre, which therefore needs Init first.
 */
#include "monetization/analytics/AnalyticsCenter.h"

#include "foundation/json/JSONObject.h"
#include "tests/monetization/MonetizationFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Vorbex::Services::ExternalServices::Analytics;
using Platform::Attribution::AttributionSdk;
using Platform::Facebook::FacebookSdk;
using Platform::GameMetrics::GameMetricsSdk;
using PROVIDERS = AnalyticsCenter::PROVIDERS;
using ::testing::ElementsAre;

// Records what reaches it and changes its own parameter copy.
class RecordingProvider : public IAnalyticsProvider {
public:
    bool IsReady() override { return ready; }
    void Init() override {}
    void SendTransaction(const std::string& productId, const std::string&, std::int32_t, double,
                         const std::optional<std::string>&, const std::optional<std::string>&,
                         const std::optional<std::string>&) override {
        calls.push_back("transaction " + productId);
    }
    void SendEvent(const std::string& key, float, std::shared_ptr<AnalyticsParameters> parameters) override {
        calls.push_back("event " + key);
        // Keeps the pointer, not a copy, so a test can compare identities and see whether another
        // provider changed the same map.
        received.push_back(parameters);
        (*parameters)["touched by"] = name;
    }
    // Only the integer form is recorded here; the test of user properties therefore uses whole
    // numbers when it expects a call.
    void SetUserProperty(const std::string& key, std::int32_t) override { calls.push_back("property " + key); }
    void SaveUserProperties() override { calls.push_back("save"); }

    std::string name;
    // Set to false by a test to hold deliveries back until it is set to true again.
    bool ready = true;
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<AnalyticsParameters>> received;
};

class AnalyticsCenterTest : public MonetizationTests::MonetizationFixture {
protected:
    void SetUp() override {
        MonetizationFixture::SetUp();
        // The key is in the settings before any test calls Init, which creates and starts the
        // Tenjin provider.
        Engine::Settings::Set(std::string(TenjinProvider::kApiKeySetting), kTestApiKey);
    }

    // Replaces a provider of the running centre.
    static std::shared_ptr<RecordingProvider> Install(PROVIDERS value, std::string name) {
        auto provider = std::make_shared<RecordingProvider>();
        provider->name = std::move(name);
        // The provider replaced here has already been started by Init, so its SDK calls up to now
        // remain recorded. Deliveries made afterwards go to the recorder.
        AnalyticsCenter::_instance()->_providers.InsertOrAssign(value, provider);
        return provider;
    }

    static std::vector<std::string> FacebookEvents() {
        std::vector<std::string> names;
        for (const auto& event : FacebookSdk::AppEvents()) names.push_back(event.logEvent);
        return names;
    }
    static std::vector<std::string> DesignEvents() {
        std::vector<std::string> names;
        for (const auto& event : GameMetricsSdk::DesignEvents()) names.push_back(event.eventId);
        return names;
    }
};

TEST_F(AnalyticsCenterTest, AGamePlayEventSentBeforeInitReachesEachProviderOnceItIsReady) {
    AnalyticsCenter::SendGamePlayEvent("early", 2.0f);
    // Without Init there is nobody to deliver to, so the event has to survive these frames and
    // wait.
    Settle();
    EXPECT_TRUE(DesignEvents().empty());

    AnalyticsCenter::Init();
    Settle();
    // GameAnalytics is ready at once; COUNTLY and FLURRY have no provider and are skipped silently.
    EXPECT_THAT(DesignEvents(), ElementsAre("early"));
    // Facebook is on the list too, but its SDK has not finished starting; its copy of the event
    // waits while the other provider already has its own.
    EXPECT_TRUE(FacebookEvents().empty());
    EXPECT_EQ(log->Count(Engine::LogType::Warning), 0u);
    EXPECT_EQ(log->Count(Engine::LogType::Error), 0u);

    FacebookSdk::FinishInit(true);
    Settle();
    EXPECT_THAT(FacebookEvents(), ElementsAre("early"));
    EXPECT_EQ(FacebookSdk::AppEvents()[0].valueToSum, 2.0f);
    EXPECT_EQ(AttributionSdk::CallCount("SendEvent"), 0u);
    // More frames after the delivery must not send the event a second time.
    Settle();
    EXPECT_THAT(DesignEvents(), ElementsAre("early"));
}

TEST_F(AnalyticsCenterTest, DeliveryComesAFrameAfterTheCallAtTheEarliest) {
    AnalyticsCenter::Init();
    Settle();
    AnalyticsCenter::SendGamePlayEvent("now");
    // Looked at before any frame has passed: the call itself delivers nothing.
    EXPECT_TRUE(DesignEvents().empty());
    Frame();
    Frame();
    EXPECT_THAT(DesignEvents(), ElementsAre("now"));
}

TEST_F(AnalyticsCenterTest, AnEmptyUserAcquisitionListWarnsTwiceAndSendsNothing) {
    AnalyticsCenter::Init();
    // Facebook is made ready so that its empty record below cannot be explained by an event still
    // waiting.
    FacebookSdk::FinishInit(true);
    AnalyticsCenter::SendUAEvent("install");
    EXPECT_TRUE(log->HasLine(Engine::LogType::Warning, "No providers defined, not sending anything!"));
    // The first warning comes from the call itself, the second only from the delivery, so it must
    // not be there before Settle.
    EXPECT_FALSE(log->Contains("couldn't be sent"));
    Settle();
    EXPECT_TRUE(log->HasLine(Engine::LogType::Warning, "Event install couldn't be sent because no provider was given."));
    EXPECT_TRUE(FacebookEvents().empty());
    EXPECT_TRUE(DesignEvents().empty());
    EXPECT_EQ(AttributionSdk::CallCount("SendEvent"), 0u);
}

TEST_F(AnalyticsCenterTest, AddressesFollowTheListGiven) {
    AnalyticsCenter::Init();
    FacebookSdk::FinishInit(true);
    // ALL stands for the whole list of providers, so this event also reaches the attribution SDK,
    // which the other two events leave out.
    AnalyticsCenter::SendEvent("all", 1.0f, nullptr, AnalyticsCenter::ProviderList{PROVIDERS::ALL});
    AnalyticsCenter::SendEvent("gameplay but facebook", 1.0f, nullptr,
                               AnalyticsCenter::GetGamePlayProviders(PROVIDERS::FACEBOOK));
    // None of these three has a provider in the centre. The event is dropped without a warning,
    // unlike one sent to an empty list.
    AnalyticsCenter::SendEvent("skipped", 1.0f, nullptr,
                               AnalyticsCenter::ProviderList{PROVIDERS::COUNTLY, PROVIDERS::FLURRY, PROVIDERS::ADJUST});
    Settle();
    EXPECT_THAT(FacebookEvents(), ElementsAre("all"));
    EXPECT_THAT(DesignEvents(), ElementsAre("all", "gameplay but facebook"));
    ASSERT_EQ(AttributionSdk::Events().size(), 1u);
    EXPECT_EQ(AttributionSdk::Events()[0].name, "all");
    EXPECT_EQ(log->Count(Engine::LogType::Warning), 0u);

    // ALL is not an entry of the list it stands for. The list also names providers the centre
    // never created.
    EXPECT_THAT(AnalyticsCenter::GetAllProviders(),
                ElementsAre(PROVIDERS::FACEBOOK, PROVIDERS::TENJIN, PROVIDERS::WEB_GL, PROVIDERS::GAME_ANALYTICS,
                            PROVIDERS::FIREBASE, PROVIDERS::AMPLITUDE, PROVIDERS::COUNTLY, PROVIDERS::FLURRY,
                            PROVIDERS::ADJUST));
    // The copy without one provider leaves the settings' list alone; the list itself is the settings'.
    EXPECT_EQ(AnalyticsCenter::GetGamePlayProviders().size(), 4u);
    // The call returns a reference to the settings' own list, so assigning to it changes the
    // recipients of later gameplay events.
    AnalyticsCenter::GetGamePlayProviders().assign({PROVIDERS::FACEBOOK});
    EXPECT_THAT(AnalyticsProviderConfig::Instance()->gamePlayProvidersConfig, ElementsAre(PROVIDERS::FACEBOOK));
}

TEST_F(AnalyticsCenterTest, TransactionsReachEveryProviderWhateverTheSettingsSay) {
    // Replaced before Init, so the centre starts with both lists empty. Transactions use neither
    // of them and still arrive.
    Engine::Resources::Put("Analytics/AnalyticsConfig", R"({"gamePlayProvidersConfig": [], "uaProvidersConfig": []})");
    AnalyticsCenter::Init();
    FacebookSdk::FinishInit(true);
    AnalyticsCenter::SendTransaction("gems", "USD", 1, 0.99, "t-1", "receipt", "signature");
    Settle();
    EXPECT_EQ(FacebookSdk::Purchases().size(), 1u);
    EXPECT_EQ(AttributionSdk::Transactions().size(), 1u);
    EXPECT_EQ(GameMetricsSdk::BusinessEvents().size(), 1u);
}

TEST_F(AnalyticsCenterTest, InitLogsEachCallAndKeepsTheFirstCentre) {
    AnalyticsCenter::Init();
    const auto first = AnalyticsCenter::_instance();
    AnalyticsCenter::Init();
    EXPECT_EQ(AnalyticsCenter::_instance(), first);
    std::size_t inits = 0;
    // The comparison adds 1 for each line that reads exactly "Init", so the sum is the number of
    // logged calls.
    for (const auto& line : log->Lines(Engine::LogType::Log)) inits += line.message == "Init";
    EXPECT_EQ(inits, 2u);
    // One set of providers: each SDK was started once.
    EXPECT_EQ(FacebookSdk::CallCount("Init"), 1u);
    EXPECT_EQ(GameMetricsSdk::CallCount("Initialize"), 1u);
    EXPECT_EQ(AttributionSdk::CallCount("Connect"), 1u);
}

TEST_F(AnalyticsCenterTest, ProvidersGetTheConsentBeforeTheyStartInMapOrder) {
    AnalyticsCenter::Init();
    const auto centre = AnalyticsCenter::_instance();
    std::vector<PROVIDERS> order;
    for (const auto& [value, provider] : centre->_providers) order.push_back(value);
    // The map holds three providers, fewer than GetAllProviders names, and keeps them in the order
    // they were added.
    EXPECT_THAT(order, ElementsAre(PROVIDERS::FACEBOOK, PROVIDERS::TENJIN, PROVIDERS::GAME_ANALYTICS));
    // No consent service yet: the consent counts as not granted, so the short list.
    EXPECT_THAT(AttributionSdk::Calls(), ElementsAre("GetInstance", "OptInParams", "Connect"));
    ASSERT_EQ(AttributionSdk::OptIns().size(), 1u);
    EXPECT_EQ(AttributionSdk::OptIns()[0].size(), 11u);
    // The first-run marker exists once the centre does.
    EXPECT_TRUE(Engine::Preferences::HasKey("FIRST_VERSION_PLAYED_BY_USER"));
}

TEST_F(AnalyticsCenterTest, EachProviderGetsItsOwnCopyOfTheMapAsItIsAtDelivery) {
    AnalyticsCenter::Init();
    auto first = Install(PROVIDERS::FACEBOOK, "first");
    auto second = Install(PROVIDERS::GAME_ANALYTICS, "second");
    auto parameters = std::make_shared<AnalyticsParameters>();
    (*parameters)["level"] = 3;
    // Both providers get the same map, and each recorder writes its own name into what it
    // receives. A shared copy would show up as the wrong name in one of them.
    AnalyticsCenter::SendEvent("e", 1.0f, parameters, AnalyticsCenter::ProviderList{PROVIDERS::FACEBOOK,
                                                                                     PROVIDERS::GAME_ANALYTICS});
    // A change before delivery is delivered.
    (*parameters)["later"] = "yes";
    Settle();
    ASSERT_EQ(first->received.size(), 1u);
    ASSERT_EQ(second->received.size(), 1u);
    EXPECT_NE(first->received[0], parameters);
    EXPECT_NE(first->received[0], second->received[0]);
    for (const auto& copy : {first->received[0], second->received[0]}) {
        // "level", "later" and the recorder's own "touched by". The second entry was added after
        // the call, so the copy is made at delivery.
        ASSERT_EQ(copy->size(), 3u);
        EXPECT_EQ(copy->At(1).first, "later");
    }
    EXPECT_EQ(std::get<std::string>(first->received[0]->Find("touched by")->Get()), "first");
    EXPECT_EQ(std::get<std::string>(second->received[0]->Find("touched by")->Get()), "second");
    // The caller's map keeps just "level" and "later"; nothing a provider writes comes back into
    // it.
    EXPECT_EQ(parameters->size(), 2u);
}

TEST_F(AnalyticsCenterTest, AProviderReadyLaterGetsItsReportsThenAndOthersAreNotHeldUp) {
    AnalyticsCenter::Init();
    auto late = Install(PROVIDERS::FACEBOOK, "late");
    // Switched off before the event is sent, so the delivery has to wait for this provider.
    late->ready = false;
    AnalyticsCenter::SendEvent("e", 1.0f, nullptr, AnalyticsCenter::ProviderList{PROVIDERS::FACEBOOK,
                                                                                  PROVIDERS::GAME_ANALYTICS});
    Settle();
    EXPECT_TRUE(late->calls.empty());
    EXPECT_THAT(DesignEvents(), ElementsAre("e"));
    late->ready = true;
    // Readiness is looked at again as frames pass, so the waiting event goes out without another
    // call.
    Frames(4);
    EXPECT_THAT(late->calls, ElementsAre("event e"));
}

TEST_F(AnalyticsCenterTest, AThrowingProviderEndsOnlyItsOwnDelivery) {
    AnalyticsCenter::Init();
    FacebookSdk::FinishInit(true);
    // Only the next design event throws. That is "first", so "second" shows that the provider is
    // still served afterwards.
    GameMetricsSdk::ThrowOnNext("SendDesignEvent");
    AnalyticsCenter::SendGamePlayEvent("first");
    AnalyticsCenter::SendGamePlayEvent("second");
    Settle();
    EXPECT_THAT(FacebookEvents(), ElementsAre("first", "second"));
    EXPECT_THAT(DesignEvents(), ElementsAre("second"));
    // The exception is not lost: it ends in the log while the other deliveries go on.
    EXPECT_TRUE(log->Contains("SendDesignEvent failed"));
}

TEST_F(AnalyticsCenterTest, UserPropertiesReachNoRealProvider) {
    AnalyticsCenter::Init();
    FacebookSdk::FinishInit(true);
    // Taken once all three SDKs have started, so the equal lists below mean that the property
    // calls added nothing at all.
    const auto facebookCalls = FacebookSdk::Calls();
    const auto attributionCalls = AttributionSdk::Calls();
    const auto metricsCalls = GameMetricsSdk::Calls();
    const AnalyticsCenter::ProviderList all{PROVIDERS::ALL};
    AnalyticsCenter::SetUserProperty("coins", 3, all);
    AnalyticsCenter::SetUserProperty("vip", true, all);
    AnalyticsCenter::SetUserProperty("ratio", 0.5f, all);
    AnalyticsCenter::SetUserProperty("name", "gem", all);
    AnalyticsCenter::SaveUserProperties(all);
    Settle();
    EXPECT_EQ(FacebookSdk::Calls(), facebookCalls);
    EXPECT_EQ(AttributionSdk::Calls(), attributionCalls);
    EXPECT_EQ(GameMetricsSdk::Calls(), metricsCalls);
    EXPECT_EQ(log->Count(Engine::LogType::Warning), 0u);

    // The centre does hand them on: a provider that acts on them gets them (and no list means nobody).
    auto recording = Install(PROVIDERS::TENJIN, "recording");
    AnalyticsCenter::SetUserProperty("coins", 4, all);
    AnalyticsCenter::SetUserProperty("coins", 5);
    AnalyticsCenter::SaveUserProperties(AnalyticsCenter::ProviderList{PROVIDERS::TENJIN});
    Settle();
    // A single "property coins" is left: the call with 4 was addressed to all, the one with 5 had
    // no list and reached nobody.
    EXPECT_THAT(recording->calls, ElementsAre("property coins", "save"));
}

} // namespace
