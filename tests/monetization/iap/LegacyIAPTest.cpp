/*
 * Tests the older purchases manager, the conversion of the store's three-valued answers to a bool,
 * and the subscription manager built on top of the older manager. Products go in through
 * OldIAPManager::Init, and the store's finish makes that manager ready. SubscriptionManager::Init
 * then goes through the store's products, reads subscription receipts and remembers in the data
 * cache which subscriptions were active. That order matters, because the subscription manager
 * rejects its Init until the older manager is ready. These objects are static state and are reset
 * around each test.
 */
#include "monetization/iap/OldIAPManager.h"
#include "monetization/iap/ResultExtension.h"
#include "monetization/iap/SubscriptionManager.h"

#include "engine/registry/TypeRegistry.h"
#include "foundation/log/ConsoleTagEnablerObject.h"
#include "foundation/reactive/EventListenerCenter.h"
#include "monetization/analytics/AnalyticsCenter.h"
#include "tests/monetization/iap/IAPFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using MonetizationTests::IAPFixture;
using namespace Platform::Purchasing;
using Vorbex::Services::DevTools::EventListener::EventListenerCenter;
using Vorbex::Services::ExternalServices::IAP::IAPProduct;
using Vorbex::Services::ExternalServices::IAP::OldIAPManager;
using Vorbex::Services::ExternalServices::IAP::ResultExtension;
using Vorbex::Services::ExternalServices::IAP::SubscriptionManager;
using Vorbex::Services::Monetization::IAPConfigType;
using ::testing::ElementsAre;

class LegacyIAPTest : public IAPFixture {
protected:
    void SetUp() override {
        IAPFixture::SetUp();
        ResetLegacy();
        // ResetLegacy empties the type registry, so the registration has to come after it. A test
        // that calls ResetLegacy itself must register the type again before it uses the
        // subscription manager.
        Engine::TypeRegistry::Register<SubscriptionManager>("Vorbex.Services.ExternalServices.IAP.SubscriptionManager");
        auto filter = std::make_shared<Vorbex::Services::UI::Orlacon::ConsoleTagEnablerObject>();
        // Several tests check lines that the manager logs, so its tag is switched on in the
        // console filter.
        filter->EnableTag(Vorbex::Services::UI::Orlacon::LogSource::IAP, true);
        Vorbex::Services::UI::Orlacon::DovixLog::SetConsoleTagEnablerObject(filter);
    }
    void TearDown() override {
        ResetLegacy();
        IAPFixture::TearDown();
    }
    static void ResetLegacy() {
        OldIAPManager::ResetForTests();
        SubscriptionManager::ResetForTests();
        EventListenerCenter::ResetForTests();
        Engine::TypeRegistry::ResetForTests();
    }

    // vip has a product id and separate store ids. Buying uses vip, while failure messages and the
    // subscription manager use the GooglePlay id vip.android.
    static std::vector<std::shared_ptr<IAPProduct>> Products() {
        auto vip = std::make_shared<IAPProduct>("vip", IAPConfigType::AUTO_RENEW_SUB, "vip");
        vip->SetSubscription("vip.apple", "vip.android");
        return {std::make_shared<IAPProduct>("gems", IAPConfigType::CONSOMABLE, "gems"),
                std::make_shared<IAPProduct>("pack", IAPConfigType::NON_CONSOMABLE, "pack"), vip};
    }
    // Instance may be taken before this call: Init works on the existing object, so a pointer
    // obtained earlier becomes ready too.
    static std::shared_ptr<OldIAPManager> Started() {
        OldIAPManager::Init(Products());
        StorePurchasing::FinishInitialize();
        return OldIAPManager::Instance();
    }
};

TEST_F(LegacyIAPTest, InitialisationResolvesWithTheBuilderOrRejectsWithTheReason) {
    auto init = OldIAPManager::Init(Products());
    EXPECT_FALSE(OldIAPManager::Instance()->IsInitialized());
    StorePurchasing::FinishInitialize();
    ASSERT_EQ(Outcome(init), "resolved");
    ASSERT_TRUE(init.Value().has_value());
    EXPECT_EQ(init.Value()->Products().size(), 3u);
    // Index 2 is vip, the last of Products(), and its GooglePlay id is the second argument given
    // to SetSubscription.
    EXPECT_EQ(init.Value()->Products()[2].storeIds.at("GooglePlay"), "vip.android");
    EXPECT_TRUE(OldIAPManager::Instance()->IsInitialized());
    EXPECT_TRUE(log->Contains("OnInitialized: PASS"));

    // Both resets are needed for the failing half. A started manager would hand back the promise
    // that has already resolved, and the store would still be initialised.
    ResetLegacy();
    StorePurchasing::ResetForTests();
    init = OldIAPManager::Init(Products());
    StorePurchasing::FailInitialize(InitializationFailureReason::AppNotKnown);
    EXPECT_EQ(Outcome(init), "rejected: OnInitializeFailed InitializationFailureReason:AppNotKnown");
    EXPECT_TRUE(log->Contains("OnInitializeFailed InitializationFailureReason:AppNotKnown"));
}

// Init guards on whether the store was started, not on whether someone already read Instance.
TEST_F(LegacyIAPTest, InitStartsTheStoreOnceAndHandsBackTheFirstPromise) {
    ASSERT_NE(OldIAPManager::Instance(), nullptr); // the console looked first
    // The instance exists but no store has been started behind it, so consuming is refused.
    EXPECT_FALSE(OldIAPManager::Instance()->ConsumeProductID("gems"));
    auto first = OldIAPManager::Init(Products());
    EXPECT_TRUE(first.IsPending());
    EXPECT_EQ(StorePurchasing::CallCount("Initialize"), 1u);
    auto second = OldIAPManager::Init(Products());
    EXPECT_TRUE(second == first);
    StorePurchasing::FailInitialize(InitializationFailureReason::PurchasingUnavailable);
    // A failed start is not reported as a success later.
    EXPECT_TRUE(OldIAPManager::Init(Products()).IsRejected());
    // A later Init does not retry a failed start: it returns the rejection, and the store call
    // count stays at 1.
    EXPECT_EQ(StorePurchasing::CallCount("Initialize"), 1u);
}

TEST_F(LegacyIAPTest, AProcessedPurchaseNotifiesReportsAndCompletesThePendingBuy) {
    // Analytics has to be running before the purchase, since the report to Facebook checked
    // further down goes through it.
    Vorbex::Services::ExternalServices::Analytics::AnalyticsCenter::Init();
    StorePurchasing::ScriptProduct(
        "pack", {true, {"Pack", "A pack", 4.99, "4,99 €", "EUR"}, StorePurchasing::MakeReceipt("T", "j", "s"), "T", "",
                 {}});
    auto manager = Started();
    // Two lists keep two signals apart: the notification sent for a processed purchase, and the
    // purchasedCompleted event, which also depends on the receipt.
    std::vector<std::string> notified, completed;
    EventListenerCenter::Default()
        ->GetNotification<std::shared_ptr<StoreProduct>>(OldIAPManager::ProductPurchasedNotification)
        ->Subscribe(std::function<void(const std::shared_ptr<StoreProduct>&)>(
            [&](const std::shared_ptr<StoreProduct>& p) { notified.push_back(p->definition.id); }));
    manager->purchasedCompleted.Subscribe([&](const std::string& id) { completed.push_back(id); });

    auto buy = manager->BuyProductID("pack");
    EXPECT_TRUE(log->Contains("Purchasing product asychronously: pack"));
    StorePurchasing::CompletePurchase("pack");
    ASSERT_FALSE(buy.IsPending());
    EXPECT_EQ(buy.Value(), PurchaseProcessingResult::Complete);
    EXPECT_THAT(notified, ElementsAre("pack"));
    EXPECT_THAT(completed, ElementsAre("pack"));
    EXPECT_TRUE(log->Contains("Purchased: pack"));
    // The store has to receive the same Complete answer that resolved the buyer's promise.
    EXPECT_EQ(StorePurchasing::ProcessedPurchases()[0].answer, PurchaseProcessingResult::Complete);
    // Facebook finishes starting only after the purchase, so a purchase made earlier must still be
    // reported once it is ready. Settle lets the outstanding work run before the count is read.
    Platform::Facebook::FacebookSdk::FinishInit(true);
    Settle();
    // The numeric price, not the price text with its currency sign.
    ASSERT_EQ(Platform::Facebook::FacebookSdk::Purchases().size(), 1u);
    EXPECT_FLOAT_EQ(Platform::Facebook::FacebookSdk::Purchases()[0].logPurchase, 4.99f);

    // An undecodable receipt skips only the receipt step.
    StorePurchasing::ScriptProduct("gems", {true, {}, std::string("??"), "T2", "", {}});
    auto second = manager->BuyProductID("gems");
    StorePurchasing::CompletePurchase("gems");
    EXPECT_EQ(Outcome(second), "resolved");
    EXPECT_THAT(notified, ElementsAre("pack", "gems"));
    // The gems buy resolved and was notified, but its receipt could not be decoded, so
    // purchasedCompleted did not fire and the list still holds only pack.
    EXPECT_THAT(completed, ElementsAre("pack"));
}

TEST_F(LegacyIAPTest, AFailedPurchaseNotifiesAndRejectsOnlyAPendingBuy) {
    auto manager = Started();
    int failures = 0;
    EventListenerCenter::Default()
        ->GetNotification<std::shared_ptr<StoreProduct>>(OldIAPManager::ProductPurchaseFailNotification)
        ->Subscribe(std::function<void(const std::shared_ptr<StoreProduct>&)>(
            [&](const std::shared_ptr<StoreProduct>&) { ++failures; }));
    auto buy = manager->BuyProductID("vip");
    // The purchase is failed by product id, while the message that reaches the buyer names the
    // store id vip.android.
    StorePurchasing::FailPurchase("vip", PurchaseFailureReason::PaymentDeclined);
    EXPECT_EQ(Outcome(buy), "rejected: OnPurchaseFailed: FAIL. Product: 'vip.android', PurchaseFailureReason: "
                            "PaymentDeclined");
    // A later failure with no pending buy only notifies.
    manager->OnPurchaseFailed(manager->Store().StoreController->Products().WithID("vip"),
                              PurchaseFailureReason::Unknown);
    // One failure from the pending buy and one from the direct call.
    EXPECT_EQ(failures, 2);
    // The first reason stays: the late Unknown failure does not touch a promise that is already
    // settled.
    EXPECT_EQ(Outcome(buy), "rejected: OnPurchaseFailed: FAIL. Product: 'vip.android', PurchaseFailureReason: "
                            "PaymentDeclined");
}

TEST_F(LegacyIAPTest, BuyRefusalsAndTheRestoreReject) {
    StorePurchasing::ScriptProduct("pack", {false, {}, {}, "", "", {}});
    auto manager = OldIAPManager::Instance();
    EXPECT_EQ(Outcome(manager->BuyProductID("pack")), "rejected: BuyProductID FAIL. Not initialized.");
    Started();
    // The same pointer is ready now, so the reason changes from the uninitialised store to the
    // product. An unavailable product and an unknown one share a message.
    EXPECT_EQ(Outcome(manager->BuyProductID("pack")),
              "rejected: BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
              "purchase");
    EXPECT_EQ(Outcome(manager->BuyProductID("other")),
              "rejected: BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
              "purchase");
    EXPECT_EQ(Outcome(manager->RestorePurchases()), "rejected: This plateform does not support the restore purchases.");
    // The refusals are decided in the manager, before a purchase is started at the store.
    EXPECT_EQ(StorePurchasing::CallCount("InitiatePurchase"), 0u);
}

TEST_F(LegacyIAPTest, ConsumptionByStateAndProductType) {
    auto manager = OldIAPManager::Instance();
    EXPECT_FALSE(manager->ConsumeProductID("gems")); // not initialised
    // The title and price are scripted before the store finishes starting, as the log line and the
    // localized information below are built from them.
    StorePurchasing::ScriptProduct("gems", {true, {"Gems", "", 0.99, "", "USD"}, {}, "", "", {}});
    Started();
    EXPECT_FALSE(manager->ConsumeProductID("other"));
    // A subscription is neither consumable nor non-consumable, so it is refused with a warning
    // even on a ready store.
    EXPECT_FALSE(manager->ConsumeProductID("vip"));
    EXPECT_TRUE(log->HasLine(Engine::LogType::Warning,
                             "Can't consume vip: product is not from type Consumable/NonConsumable."));
    EXPECT_TRUE(manager->ConsumeProductID("gems"));
    // The line joins the product id and its localized title, here gems and Gems.
    EXPECT_TRUE(log->Contains("Consuming gems/Gems"));
    EXPECT_TRUE(manager->ConsumeProductID("pack"));
    // Nothing was bought in this test, so the manager goes by product type and not by ownership.
    // Exactly two transactions also means that the refused calls for other and vip finished none.
    ASSERT_EQ(StorePurchasing::FinishedTransactions().size(), 2u);
    EXPECT_EQ(StorePurchasing::FinishedTransactions()[1].productId, "pack");
    ASSERT_NE(manager->GetLocalizedInfos("gems"), nullptr);
    EXPECT_EQ(manager->GetLocalizedInfos("gems")->Get("localizedPrice")->AsDouble(), 0.99);
}

TEST(ResultExtensionTest, OnlyTrueIsTrue) {
    EXPECT_TRUE(ResultExtension::ToBool(Answer::True));
    EXPECT_FALSE(ResultExtension::ToBool(Answer::False));
    // Unsupported is not a yes, so it has to become false like a plain False.
    EXPECT_FALSE(ResultExtension::ToBool(Answer::Unsupported));
}

class SubscriptionManagerTest : public LegacyIAPTest {
protected:
    // vip (a subscription, store id "vip.android") holds a receipt; pack holds one too; gems none.
    void StartWithSubscription(Answer subscribed, Answer freeTrial) {
        // The subscription answers are scripted under the store id vip.android, while the receipts
        // below are scripted under product ids. Mixing the two up would leave the script without
        // effect.
        ScriptVip(subscribed, freeTrial);
        StorePurchasing::ScriptProduct("vip", {true, {}, {}, "", "{\"intro\":\"P1W\"}", std::string("receipt")});
        StorePurchasing::ScriptProduct("pack", {true, {}, {}, "", "", std::string("receipt")});
        Started();
    }
    static void ScriptVip(Answer subscribed, Answer freeTrial) {
        SubscriptionInfo info;
        info.productId = "vip.android";
        info.subscribed = subscribed;
        info.freeTrial = freeTrial;
        // 26 hours and 3 minutes run past a full day, so the logged text has to show a day part: 1
        // day, 2 hours and 3 minutes, written 1.02:03:00.
        info.remainingTime = std::chrono::hours(26) + std::chrono::minutes(3);
        StorePurchasing::ScriptSubscription("vip.android", info);
    }
    static bool Cached(const std::string& key) {
        // A key that was never cached gives no value and counts as not subscribed.
        auto value = Vorbex::Services::DevTools::Cache::DataCache::GetValue(key);
        return value && value->AsBool();
    }
    // The scene's manager, its ended subscriptions going to `ended`.
    Engine::Ref<SubscriptionManager> Manager() {
        auto manager = SubscriptionManager::Instance();
        ended.clear();
        // A further call on the same instance adds another listener, and an ended id would then be
        // recorded twice. Tests that check the list therefore call Manager() once and keep the
        // result.
        manager->OnSubscriptionEnded.AddListener([this](std::string id) { ended.push_back(id); });
        return manager;
    }
    std::vector<std::string> ended;
};

TEST_F(SubscriptionManagerTest, BeforeTheLegacyManagerIsReadyInitRejectsAndStaysUninitialised) {
    auto manager = Manager();
    EXPECT_EQ(Outcome(manager->Init()), "rejected: [SubscriptionManager] IAPManager not initialized!");
    EXPECT_FALSE(manager->IsInitialized());
    OldIAPManager::Init(Products());
    // Starting the older manager is not enough: the store has not finished, so Init still rejects.
    EXPECT_TRUE(manager->Init().IsRejected());
}

TEST_F(SubscriptionManagerTest, APassReadsSubscriptionsAndLogsTheOthers) {
    StartWithSubscription(Answer::True, Answer::False);
    auto manager = Manager();
    EXPECT_EQ(Outcome(manager->Init()), "true");
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(manager->IsSubscribed("vip.android"));
    // pack holds a receipt too, but it is a non-consumable, so it is logged and gets no
    // subscription entry.
    EXPECT_FALSE(manager->IsSubscribed("pack"));
    EXPECT_EQ(manager->subInfos().size(), 1u);
    // The cache key is this prefix followed by the store id, and a later pass uses it to notice
    // that a subscription has ended.
    EXPECT_TRUE(Cached("IsSubscribedTo" + std::string("vip.android")));
    EXPECT_TRUE(manager->WentAfterFreeTrial("vip.android"));
    EXPECT_EQ(manager->dictOS.at("vip.android"), "{\"intro\":\"P1W\"}");
    const auto readings = StorePurchasing::SubscriptionReadings();
    // Only vip is read: gems has no receipt and pack is not a subscription. The reading is given
    // the introductory price text scripted for vip.
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_EQ(readings[0].introductoryPriceJson, "{\"intro\":\"P1W\"}");
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "the product gems should have a valid receipt"));
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "the product pack is not a subscription product"));
    std::vector<std::string> properties;
    for (const auto& line : log->Lines(Engine::LogType::Log)) {
        // Searching from position 0 accepts only lines that begin with the store id, so lines that
        // mention it elsewhere are left out.
        if (line.message.rfind("vip.android: ", 0) == 0) properties.push_back(line.message);
    }
    // One line per property in a fixed order. The indexes below depend on it, so a property added
    // or moved in the log shifts them.
    ASSERT_EQ(properties.size(), 13u);
    EXPECT_EQ(properties[0], "vip.android: getProductId:vip.android");
    EXPECT_EQ(properties[3], "vip.android: isSubscribed:True");
    EXPECT_EQ(properties[8], "vip.android: getRemainingTime:1.02:03:00");
    EXPECT_EQ(properties[12], "vip.android: getIntroductoryPricePeriodCycles:0");
    EXPECT_TRUE(ended.empty());

    // Done: a second call does nothing, a forced one reads again.
    manager->Init();
    // The plain second call leaves the count of readings at 1; the forced one raises it to 2.
    EXPECT_EQ(StorePurchasing::SubscriptionReadings().size(), 1u);
    manager->Init(true);
    EXPECT_EQ(StorePurchasing::SubscriptionReadings().size(), 2u);
}

TEST_F(SubscriptionManagerTest, AFreeTrialDoesNotCountAsAfterIt) {
    for (Answer trial : {Answer::True, Answer::Unsupported}) {
        // Each answer needs a fresh store and managers. ResetLegacy also clears the type registry,
        // hence the new registration before the subscription manager is used.
        ResetLegacy();
        StorePurchasing::ResetForTests();
        Engine::TypeRegistry::Register<SubscriptionManager>("Vorbex.Services.ExternalServices.IAP.SubscriptionManager");
        StartWithSubscription(Answer::True, trial);
        Manager()->Init(true);
        // Only a definite True counts as being in the trial. Unsupported is treated like False, so
        // that subscription counts as past its trial.
        EXPECT_EQ(Manager()->WentAfterFreeTrial("vip.android"), trial != Answer::True);
    }
}

TEST_F(SubscriptionManagerTest, ARememberedSubscriptionThatEndedIsReportedOnce) {
    // Seen subscribed in an earlier pass, now with a receipt that answers not subscribed.
    StartWithSubscription(Answer::True, Answer::False);
    auto manager = Manager();
    manager->Init();
    // Only the scripted answer changes. The receipt stays, so the forced pass reads it again and
    // finds the subscription no longer active.
    ScriptVip(Answer::False, Answer::False);
    manager->Init(true);
    EXPECT_THAT(ended, ElementsAre("vip.android"));
    EXPECT_TRUE(log->HasLine(Engine::LogType::Warning, "vip.android: Subscription Ended !"));
    EXPECT_FALSE(Cached("IsSubscribedTovip.android"));
    // The previous pass set the remembered flag to false, so this one has nothing left to report
    // and the list keeps its single entry.
    manager->Init(true);
    EXPECT_THAT(ended, ElementsAre("vip.android"));
}

TEST_F(SubscriptionManagerTest, ARememberedSubscriptionWithoutReceiptEndsOnce) {
    // Writes the remembered flag directly, standing for an earlier run in which vip was active.
    Vorbex::Services::DevTools::Cache::DataCache::CacheValue("IsSubscribedTovip.android", true);
    Started(); // no receipt for vip
    auto manager = Manager();
    manager->Init();
    EXPECT_THAT(ended, ElementsAre("vip.android"));
    // Without a receipt the end is logged as an ordinary line; when a receipt answers not
    // subscribed, the same text is a warning.
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "vip.android: Subscription Ended !"));
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "the product vip.android should have a valid receipt"));
    // The receipt is still missing, but the end has already been reported, so a forced pass must
    // not report it again.
    manager->Init(true);
    EXPECT_THAT(ended, ElementsAre("vip.android"));
}

} // namespace
