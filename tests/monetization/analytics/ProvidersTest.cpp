/*
 * Checks how the three analytics providers turn the common calls for events, transactions, consent
 * and start-up into calls to their SDKs. The SDK classes record what they receive, and each test
 * creates a provider, calls it and reads the record back. The providers differ in what they pass
 * on: Facebook keeps event parameters, while Tenjin and GameAnalytics send just the key and value.
 * They also differ in when they are ready: Facebook after the SDK has finished its own start,
 * Tenjin after Init with a valid key, GameAnalytics even before Init.
 */
#include "monetization/analytics/FacebookAnalytics.h"
#include "monetization/analytics/GameAnalyticsProvider.h"
#include "monetization/analytics/TenjinProvider.h"

#include "engine/scene/GameObject.h"
#include "foundation/json/JSON.h"
#include "tests/monetization/MonetizationFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace Vorbex::Services::ExternalServices::Analytics;
using Platform::Attribution::AttributionSdk;
using Platform::Facebook::AppEventValue;
using Platform::Facebook::FacebookSdk;
using Platform::GameMetrics::GameMetricsSdk;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// HARD has the number 1, so a provider that sent the number instead of the name would be noticed.
enum class Currency { SOFT = 0, HARD = 1 };

class ProvidersTest : public MonetizationTests::MonetizationFixture {
protected:
    void SetUp() override {
        MonetizationFixture::SetUp();
        // Set before any test body runs, because Tenjin stays off without a valid key.
        Engine::Settings::Set(std::string(TenjinProvider::kApiKeySetting), kTestApiKey);
    }
};

TEST_F(ProvidersTest, FacebookLogsAppEventsWithEveryParameterKindInOrder) {
    FacebookAnalytics facebook;
    auto parameters = std::make_shared<AnalyticsParameters>();
    (*parameters)["int"] = 3;
    (*parameters)["float"] = 0.5f;
    (*parameters)["double"] = 2.25;
    (*parameters)["flag"] = true;
    (*parameters)["text"] = "ruby";
    (*parameters)["currency"] = AnalyticsValue::Enum(Currency::HARD, "HARD");
    (*parameters)["json"] = Vorbex::Libs::JSON::JSON::Parse(R"({"category_id": "toto"})");
    facebook.SendEvent("upgrade", 4.0f, parameters);
    const auto events = FacebookSdk::AppEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].logEvent, "upgrade");
    EXPECT_EQ(events[0].valueToSum, 4.0f);
    // The order is that of insertion; sorted by name, "currency" would come first.
    const auto& sent = events[0].parameters;
    ASSERT_EQ(sent.size(), 7u);
    // Each value keeps its own type: the int arrives as a 32-bit integer, and float and double
    // stay distinct.
    EXPECT_EQ(sent[0], (std::pair<std::string, AppEventValue>{"int", std::int32_t{3}}));
    EXPECT_EQ(sent[1].second, AppEventValue(0.5f));
    EXPECT_EQ(sent[2].second, AppEventValue(2.25));
    EXPECT_EQ(sent[3].second, AppEventValue(true));
    EXPECT_EQ(sent[4].second, AppEventValue(std::string("ruby")));
    EXPECT_EQ(sent[5].second, AppEventValue(std::string("HARD")));
    // JSON travels as compact text: the space after the colon in the parsed source is gone.
    EXPECT_EQ(sent[6].second, AppEventValue(std::string(R"({"category_id":"toto"})")));
}

TEST_F(ProvidersTest, FacebookLogsAPurchaseOfTheUnitPriceWithItsMap) {
    FacebookAnalytics facebook;
    facebook.SendTransaction("gems", "EUR", 3, 4.99, std::nullopt, "receipt", "signature");
    const auto purchases = FacebookSdk::Purchases();
    ASSERT_EQ(purchases.size(), 1u);
    // The sum is narrowed to float, while unitPrice in the map below stays a double.
    EXPECT_EQ(purchases[0].logPurchase, 4.99f); // not multiplied by the quantity
    EXPECT_EQ(purchases[0].currency, "EUR");
    using Entry = std::pair<std::string, AppEventValue>;
    // The absent transaction id is sent as an empty value under its key and is not left out, so
    // the map has six entries here too.
    EXPECT_THAT(purchases[0].parameters,
                ElementsAre(Entry{"productId", std::string("gems")}, Entry{"quantity", std::int32_t{3}},
                            Entry{"unitPrice", 4.99}, Entry{"transactionId", std::monostate()},
                            Entry{"receipt", std::string("receipt")}, Entry{"signature", std::string("signature")}));
}

TEST_F(ProvidersTest, FacebookIsReadyWhenTheSdkIsInitialised) {
    FacebookAnalytics facebook;
    facebook.Init();
    EXPECT_EQ(FacebookSdk::CallCount("Init"), 1u);
    // Init merely starts the SDK; the provider reports ready once the SDK has finished, which
    // FinishInit plays here.
    EXPECT_FALSE(facebook.IsReady());
    FacebookSdk::FinishInit(true);
    EXPECT_TRUE(facebook.IsReady());
}

TEST_F(ProvidersTest, TenjinSendsEventValuesAsTextsWithoutTheirParameters) {
    TenjinProvider tenjin;
    tenjin.SetUserConsent(false);
    tenjin.Init();
    auto parameters = std::make_shared<AnalyticsParameters>();
    (*parameters)["dropped"] = 1;
    tenjin.SendEvent("one", 1.0f, parameters);
    tenjin.SendEvent("half", 0.5f, parameters);
    const auto events = AttributionSdk::Events();
    ASSERT_EQ(events.size(), 2u);
    // Values are written with two decimals and no zero before the point, so 1 becomes "1.00" and
    // 0.5 becomes ".50".
    EXPECT_EQ(events[0].value, "1.00");
    EXPECT_EQ(events[1].value, ".50");
    EXPECT_EQ(TenjinProvider::TenjinInstance()->ApiKey(), kTestApiKey);
}

TEST_F(ProvidersTest, TenjinOptInListsFollowTheConsent) {
    TenjinProvider tenjin;
    // Refusing consent still sends an opt-in call, with the short list that applies in either
    // case.
    tenjin.SetUserConsent(false);
    tenjin.SetUserConsent(true);
    const auto optIns = AttributionSdk::OptIns();
    ASSERT_EQ(optIns.size(), 2u);
    EXPECT_THAT(optIns[0], ElementsAreArray(TenjinProvider::AlwaysOptInParams()));
    EXPECT_EQ(optIns[0].size(), 11u);
    // Consent brings 13 names more than the 11 sent without it. The positions checked below fix
    // the order around the eleventh name and at the end of the list.
    ASSERT_EQ(optIns[1].size(), 24u);
    EXPECT_EQ(optIns[1][10], "build_id");
    EXPECT_EQ(optIns[1][11], "device");
    EXPECT_EQ(optIns[1][23], "carrier");
}

TEST_F(ProvidersTest, TenjinInitConnectsKeepsItsObjectAndIsReady) {
    TenjinProvider tenjin;
    EXPECT_FALSE(tenjin.IsReady());
    tenjin.Init();
    EXPECT_TRUE(tenjin.IsReady());
    EXPECT_EQ(AttributionSdk::CallCount("Connect"), 1u);
    auto object = Engine::GameObject::Find("Tenjin");
    ASSERT_NE(object, nullptr);
    // The behaviour has to sit on an object kept across scene loads, which the scene check below
    // confirms.
    EXPECT_NE(object->GetComponent<TenjinProvider::TenjinBehaviour>(), nullptr);
    EXPECT_EQ(object->GetScene().Name(), "DontDestroyOnLoad");
}

TEST_F(ProvidersTest, TenjinReconnectsOnlyWhenLeavingAPause) {
    TenjinProvider tenjin;
    tenjin.Init();
    Frame();
    Engine::FrameLoop::SetPause(true);
    Frame();
    // Checked between the two changes, so that a connect made on entering the pause cannot pass
    // for the one expected on leaving it.
    EXPECT_EQ(AttributionSdk::CallCount("Connect"), 1u);
    Engine::FrameLoop::SetPause(false);
    Frame();
    EXPECT_EQ(AttributionSdk::CallCount("Connect"), 2u);
    EXPECT_EQ(AttributionSdk::CallCount("GetInstance"), 2u);
}

TEST_F(ProvidersTest, TenjinPassesTransactionsWithoutTheTransactionId) {
    TenjinProvider tenjin;
    tenjin.SendTransaction("gems", "USD", 2, 0.99, "t-1", "receipt", "signature");
    // This static call takes another path than SendTransaction: it keeps the transaction id and
    // passes no signature.
    TenjinProvider::CompletedIosPurchase("gems", "USD", 1, 1.99, "t-2", "receipt");
    const auto transactions = AttributionSdk::Transactions();
    ASSERT_EQ(transactions.size(), 2u);
    EXPECT_EQ(transactions[0].productId, "gems");
    EXPECT_EQ(transactions[0].quantity, 2);
    EXPECT_EQ(transactions[0].unitPrice, 0.99);
    EXPECT_FALSE(transactions[0].transactionId.has_value());
    EXPECT_EQ(transactions[0].signature, "signature");
    EXPECT_EQ(transactions[1].transactionId, "t-2");
    EXPECT_FALSE(transactions[1].signature.has_value());
}

TEST_F(ProvidersTest, TenjinFetchesANewInstanceWhenTheHeldOneWasDestroyed) {
    auto first = TenjinProvider::TenjinInstance();
    // Destroyed at once and not at the end of the frame, so the held reference is already dead
    // when the next call looks at it.
    Engine::Object::DestroyImmediate(Engine::Ref<Engine::Object>(first->GetGameObject()));
    auto second = TenjinProvider::TenjinInstance();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(AttributionSdk::InstancesCreated(), 2u);
}

TEST_F(ProvidersTest, WithoutAValidKeyTenjinNamesTheSettingNotTheValueAndStaysOff) {
    // The second key is 32 characters long but in lower case, the third is in capitals but has 31,
    // so case and length are tried separately.
    for (const char* key : {"", "lowercase0lowercase1lowercase2ab", "TESTKEY0TESTKEY1TESTKEY2TESTKEY"}) {
        // Clears the key stored by SetUp or by the previous pass; without this the pass that
        // stores none would run with a valid key. The log is captured anew afterwards, so each
        // pass sees its own messages.
        ResetAll();
        log = Engine::Log::CaptureForTests();
        if (*key) Engine::Settings::Set(std::string(TenjinProvider::kApiKeySetting), key);
        TenjinProvider tenjin;
        tenjin.SetUserConsent(true);
        tenjin.Init();
        tenjin.SendEvent("e", 1.0f, std::make_shared<AnalyticsParameters>());
        EXPECT_FALSE(tenjin.IsReady()) << key;
        EXPECT_TRUE(AttributionSdk::Calls().empty()) << key;
        EXPECT_TRUE(log->Contains(Engine::LogType::Error, "attribution-api-key")) << key;
        // Skipped for an empty key, because a search for empty text matches any message.
        if (*key) {
            EXPECT_FALSE(log->Contains(key)) << key;
        }
    }
}

TEST_F(ProvidersTest, GameAnalyticsKeepsItsObjectWithBothComponentsAndInitialisesTheSdk) {
    GameAnalyticsProvider provider;
    EXPECT_TRUE(provider.IsReady());
    provider.Init();
    auto object = Engine::GameObject::Find("GameAnalytics");
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetComponent<Platform::GameMetrics::GameMetricsComponent>(), nullptr);
    EXPECT_NE(object->GetComponent<Platform::GameMetrics::GameMetricsSpecialEvents>(), nullptr);
    EXPECT_EQ(object->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_TRUE(GameMetricsSdk::InitializedWithComponent());

    auto parameters = std::make_shared<AnalyticsParameters>();
    (*parameters)["dropped"] = 1;
    // Only the key and the value 2.5 reach the design event; the parameters have no place in it.
    provider.SendEvent("level", 2.5f, parameters);
    ASSERT_EQ(GameMetricsSdk::DesignEvents().size(), 1u);
    EXPECT_EQ(GameMetricsSdk::DesignEvents()[0].eventId, "level");
    EXPECT_EQ(GameMetricsSdk::DesignEvents()[0].value, 2.5f);
}

TEST_F(ProvidersTest, GameAnalyticsBusinessEventsCarryWholeCents) {
    GameAnalyticsProvider provider;
    provider.SendTransaction("gems", "USD", 3, 0.99, "t-1", "receipt", "signature");
    const auto event = GameMetricsSdk::BusinessEvents().at(0);
    EXPECT_EQ(event.currency, "USD");
    // The amount is the price of one unit, 0.99 as 99 cents; the quantity of 3 is not multiplied
    // in.
    EXPECT_EQ(event.amount, 99);
    EXPECT_EQ(event.itemType, "IAP");
    EXPECT_EQ(event.itemId, "gems");
    EXPECT_EQ(event.cartType, "");
    EXPECT_EQ(event.receipt, "receipt");
    EXPECT_EQ(event.signature, "signature");

    const struct {
        double price;
        std::int32_t cents;
    } cases[] = {{0.99, 99},  {4.99, 499}, {0.0, 0},      {19.99, 1999}, {0.125, 12}, {0.375, 38},
                 {std::nan(""), 0}, {1e12, std::numeric_limits<std::int32_t>::max()}};
    for (const auto& c : cases) EXPECT_EQ(GameAnalyticsProvider::ToCents(c.price), c.cents) << c.price;
}

} // namespace
