/*
 * Drives the purchases service against a scriptable store and checks what a caller sees: the
 * outcome of the promise, the bought flag, the flags saved in the preferences and the transactions
 * finished at the store. Many tests go through Started(), which calls Init and then lets the store
 * finish; a buy made after that stays pending until the test completes or fails it by bundle id.
 * Manager, store and settings are static state, so a test with its own settings calls Configure
 * before it takes the instance.
 */
#include "monetization/iap/IAPManager.h"

#include "monetization/iap/IAPController.h"
#include "tests/monetization/iap/IAPFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MonetizationTests::IAPFixture;
using Platform::Purchasing::InitializationFailureReason;
using Platform::Purchasing::ProductType;
using Platform::Purchasing::PurchaseFailureReason;
using ::testing::ElementsAre;

class IAPManagerTest : public IAPFixture {};

TEST_F(IAPManagerTest, InstanceExistsOnlyWhileTheApplicationPlays) {
    Engine::Application::SetIsPlaying(false);
    EXPECT_EQ(IAPManager::Instance(), nullptr);
    // Playing is switched back on before the next calls, because Instance returns null while it is
    // off.
    Engine::Application::SetIsPlaying(true);
    ASSERT_NE(IAPManager::Instance(), nullptr);
    EXPECT_EQ(IAPManager::Instance(), IAPManager::Instance());
}

TEST_F(IAPManagerTest, InitAsksTheStoreForTheProductsInOrderWithNoAdsLastAndOnlyOnce) {
    auto manager = IAPManager::Instance();
    auto init = manager->Init();
    EXPECT_TRUE(init.IsPending());
    EXPECT_FALSE(manager->IsInitialized());
    ASSERT_EQ(StorePurchasing::Initializations().size(), 1u);
    // The first three follow the order of otherProducts: gems, pack, vip. The no-ads product comes
    // fourth although the settings name it first.
    const auto products = StorePurchasing::Initializations()[0];
    ASSERT_EQ(products.size(), 4u);
    EXPECT_EQ(products[0].id, "gems.id");
    EXPECT_EQ(products[0].type, ProductType::Consumable);
    EXPECT_EQ(products[1].type, ProductType::NonConsumable);
    EXPECT_EQ(products[2].type, ProductType::Subscription);
    // The subscription also has to carry a store-specific id under GooglePlay, not just its
    // general one.
    EXPECT_EQ(products[2].storeIds.count("GooglePlay"), 1u);
    EXPECT_EQ(products[3].id, "noads.id");

    // A second start-up component starting the service gets the same promise; nothing is registered again.
    EXPECT_TRUE(manager->Init() == init);
    // Both Init calls happened while the store was still starting, so one store call serves them
    // both.
    EXPECT_EQ(StorePurchasing::CallCount("Initialize"), 1u);
    StorePurchasing::FinishInitialize();
    EXPECT_EQ(Outcome(init), "resolved");
    EXPECT_TRUE(manager->IsInitialized());
    // One buy slot for each configured product: gems, pack, vip and no-ads.
    EXPECT_EQ(manager->_buyPromises.size(), 4u);
}

TEST_F(IAPManagerTest, AFailedStoreInitialisationRejectsWithTheReasonName) {
    for (auto reason : {InitializationFailureReason::PurchasingUnavailable,
                        InitializationFailureReason::NoProductsAvailable, InitializationFailureReason::AppNotKnown}) {
        // Init hands back its first promise even after a failure, as the second Init below shows.
        // Without this reset the second round would still see the first round's reason.
        ResetIAP();
        auto manager = IAPManager::Instance();
        auto init = manager->Init();
        StorePurchasing::FailInitialize(reason);
        EXPECT_EQ(Outcome(init), "rejected: OnControllerInitializedFailed : " + Platform::Purchasing::NameOf(reason));
        EXPECT_EQ(Outcome(manager->Init()), Outcome(init));
        EXPECT_FALSE(manager->IsInitialized());
    }
}

TEST_F(IAPManagerTest, WithoutProductsInitResolvesAtOnceAndEveryBuyIsRefused) {
    // Settings without an iap section give an empty product list. Init then resolves without
    // calling the store, so a resolved Init does not by itself mean that IsInitialized is true.
    Configure("{}");
    auto manager = IAPManager::Instance();
    EXPECT_EQ(Outcome(manager->Init()), "resolved");
    EXPECT_EQ(StorePurchasing::CallCount("Initialize"), 0u);
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_EQ(Outcome(manager->BuyNoAds()), "rejected: NoAds not found in the initialized products");
    EXPECT_TRUE(log->HasLine(Engine::LogType::Error, "NoAds not found in the initialized products"));
    EXPECT_FALSE(manager->ConsumeNoAds());
    EXPECT_EQ(manager->GetLocalizedInfos("NoAds"), nullptr);
    EXPECT_FALSE(manager->HasNoAds());
}

// Product type x store outcome: the buyer's result, the flag, the saved flags and the consumption.
TEST_F(IAPManagerTest, BuyOutcomesByProductTypeAndStoreAnswer) {
    // Duplicate reaches the manager as a store failure, yet it resolves the buy with false where a
    // cancellation rejects it. None leaves the store silent, so the buy stays pending.
    enum class Answer { Complete, Cancelled, Duplicate, None };
    struct Case {
        const char* name;
        const char* bundle;
        Answer answer;
        const char* result;
        bool flag;
        const char* saved;
        std::size_t consumed;
    };
    // Take the first row: the gems buy resolves true, but a consumable is consumed at once, so its
    // flag ends false, {"gems":false} is saved and one transaction is finished. The pack row keeps
    // its flag and finishes nothing. Rows that do not complete save nothing, hence the empty text.
    const Case cases[] = {
        {"gems", "gems.id", Answer::Complete, "true", false, R"({"gems":false})", 1},
        {"pack", "pack.id", Answer::Complete, "true", true, R"({"pack":true})", 0},
        {"vip", "vip.id", Answer::Complete, "true", true, R"({"vip":true})", 0},
        {"gems", "gems.id", Answer::Cancelled, "rejected: UserCancelled", false, "", 0},
        {"pack", "pack.id", Answer::Cancelled, "rejected: UserCancelled", false, "", 0},
        {"vip", "vip.id", Answer::Cancelled, "rejected: UserCancelled", false, "", 0},
        {"gems", "gems.id", Answer::Duplicate, "false", false, "", 0},
        {"pack", "pack.id", Answer::Duplicate, "false", false, "", 0},
        {"vip", "vip.id", Answer::Duplicate, "false", false, "", 0},
        {"gems", "gems.id", Answer::None, "pending", false, "", 0},
        {"pack", "pack.id", Answer::None, "pending", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(c.answer)));
        Restart();
        // Restart keeps the preferences on purpose, so they are cleared separately and before the
        // manager starts. Otherwise the {"pack":true} saved by the second row would be loaded
        // again and turn up in the vip row's saved text.
        Engine::Preferences::ResetForTests();
        auto manager = Started();
        auto bought = manager->BuyInApp(c.name);
        EXPECT_THAT(StorePurchasing::PurchasesStarted(), ElementsAre(c.bundle));
        switch (c.answer) {
        case Answer::Complete: StorePurchasing::CompletePurchase(c.bundle); break;
        case Answer::Cancelled: StorePurchasing::FailPurchase(c.bundle, PurchaseFailureReason::UserCancelled); break;
        case Answer::Duplicate:
            StorePurchasing::FailPurchase(c.bundle, PurchaseFailureReason::DuplicateTransaction);
            break;
        case Answer::None: break;
        }
        EXPECT_EQ(Outcome(bought), c.result);
        EXPECT_EQ(manager->HasBought(c.name), c.flag);
        EXPECT_EQ(SavedText("IAP_CACHE_KEY"), c.saved);
        EXPECT_EQ(StorePurchasing::FinishedTransactions().size(), c.consumed);
        if (c.consumed) {
            EXPECT_EQ(StorePurchasing::FinishedTransactions()[0].productId, c.bundle);
        }
    }
}

TEST_F(IAPManagerTest, StoreRefusalsInsideTheCallSettleTheBuy) {
    // The leading false makes the store list pack as not available for purchase, although the
    // settings still configure it.
    StorePurchasing::ScriptProduct("pack.id", {false, {}, {}, "", "", {}});
    auto manager = IAPManager::Instance();
    manager->Init();
    EXPECT_EQ(Outcome(manager->BuyInApp("pack")), "rejected: BuyProductID FAIL. Not initialized.");
    StorePurchasing::FinishInitialize();
    // The earlier rejection does not block this call, because a settled promise no longer counts
    // as pending. This time the store is ready and it is the product that is refused.
    EXPECT_EQ(Outcome(manager->BuyInApp("pack")),
              "rejected: BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
              "purchase");
    EXPECT_EQ(StorePurchasing::CallCount("InitiatePurchase"), 0u);
}

TEST_F(IAPManagerTest, ASecondBuyWhilePendingGetsTheSamePromiseWithOneStoreCall) {
    auto manager = Started();
    auto first = manager->BuyInApp("pack");
    auto second = manager->BuyInApp("pack");
    // The manager returns the stored promise while it is unanswered, so pressing a buy button
    // twice costs one store purchase and a warning.
    EXPECT_TRUE(first == second);
    EXPECT_EQ(StorePurchasing::CallCount("InitiatePurchase"), 1u);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Warning, "Buy PENDING"));
    StorePurchasing::CompletePurchase("pack.id");
    // Once settled, the next buy starts a new store purchase.
    EXPECT_TRUE(manager->BuyInApp("pack").IsPending());
    // The completed purchase has already flagged pack as bought, and that does not stop another
    // buy: the count goes from 1 to 2.
    EXPECT_EQ(StorePurchasing::CallCount("InitiatePurchase"), 2u);
}

TEST_F(IAPManagerTest, BuyByIdTakesABundleIdThenAProductName) {
    auto manager = Started();
    manager->BuyInAppById(std::string("pack.id"));
    // No bundle is called vip, so the text is tried as a product name and leads to vip.id.
    manager->BuyInAppById(std::string("vip"));
    EXPECT_THAT(StorePurchasing::PurchasesStarted(), ElementsAre("pack.id", "vip.id"));
    EXPECT_EQ(Outcome(manager->BuyInAppById(std::string("other"))),
              "rejected: other not found in the initialized products");
    // A missing id is refused with its own message, which ends in an empty id; an unknown id gets
    // the ordinary lookup message instead.
    EXPECT_EQ(Outcome(manager->BuyInAppById(std::nullopt)), "rejected: IAP not found: ");
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "IAP not found: "));
    // Still the two purchases from the top of the test: neither refused call reached the store.
    EXPECT_EQ(StorePurchasing::PurchasesStarted().size(), 2u);
}

TEST_F(IAPManagerTest, OneCompletionResolvesEveryProductOnThatBundle) {
    Configure(R"({"iap": {"otherProducts": [
        {"name": "a", "bundle": "shared.id", "type": "NON_CONSOMABLE"},
        {"name": "b", "bundle": "shared.id", "type": "NON_CONSOMABLE"}]}})");
    auto manager = Started();
    // Two names on one bundle are registered as a single store product, and these settings have no
    // no-ads product to add a second.
    ASSERT_EQ(StorePurchasing::Initializations()[0].size(), 1u);
    auto a = manager->BuyInApp("a");
    StorePurchasing::CompletePurchase("shared.id");
    EXPECT_EQ(Outcome(a), "true");
    // Nobody bought b, but the completion fills its slot too. The slot is an optional promise, so
    // it must hold a value before the double dereference on the next check.
    ASSERT_TRUE(manager->_buyPromises.Find("b")->has_value());
    EXPECT_EQ(Outcome(**manager->_buyPromises.Find("b")), "true");
    EXPECT_TRUE(manager->HasBought("a"));
    EXPECT_TRUE(manager->HasBought("b"));
    // A buyer was waiting, so nothing is kept for a later buy.
    EXPECT_EQ(SavedText("IAP_UNCLAIMED_PURCHASES"), "");
}

TEST_F(IAPManagerTest, ConsumingUnflagsOnlyWhatTheStoreConsumed) {
    auto manager = Started();
    manager->BuyInApp("pack");
    StorePurchasing::CompletePurchase("pack.id");
    ASSERT_TRUE(manager->HasBought("pack"));
    // A subscription cannot be consumed, so the call is refused with a warning and the flags stay
    // as they are.
    EXPECT_FALSE(manager->ConsumeProduct("vip"));
    EXPECT_TRUE(log->HasLine(Engine::LogType::Warning,
                             "Can't consume vip.id: product is not from type Consumable/NonConsumable."));
    EXPECT_FALSE(manager->ConsumeProduct("other"));
    EXPECT_TRUE(manager->ConsumeProduct("pack"));
    EXPECT_FALSE(manager->HasBought("pack"));
    // Consuming stores false and does not remove the entry. The exact text also shows that the
    // refused calls for vip and other saved nothing.
    EXPECT_EQ(SavedText("IAP_CACHE_KEY"), R"({"pack":false})");
}

TEST_F(IAPManagerTest, CachedFlagsOfNamesNoLongerConfiguredAreKept) {
    // Plants the flags under the manager's own key as an earlier run would have left them. The
    // Restart that follows clears the services, so the manager has to load them from the
    // preferences.
    Vorbex::Services::DevTools::Cache::DataCache::CacheJSONObject(
        "IAP_CACHE_KEY", std::dynamic_pointer_cast<Vorbex::Libs::JSON::JSONObject>(
                             Vorbex::Libs::JSON::JSON::Parse(R"({"old": true})")),
        -1, Vorbex::Services::DevTools::Cache::TIME_UNIT::Milliseconds, true);
    Restart();
    auto manager = Started();
    EXPECT_TRUE(manager->HasBought("old"));
    EXPECT_FALSE(manager->HasBought("pack"));
    manager->BuyInApp("pack");
    StorePurchasing::CompletePurchase("pack.id");
    // Saving writes the loaded flags together with the new one; writing only configured names
    // would lose the entry for old.
    EXPECT_EQ(SavedText("IAP_CACHE_KEY"), R"({"old":true,"pack":true})");
}

TEST_F(IAPManagerTest, LocalizedInformationKeepsItsKeyOrder) {
    // The numeric price 2.99 and the price text are scripted separately, since the result has to
    // carry both.
    StorePurchasing::ScriptProduct("pack.id", {true, {"Pack", "A pack", 2.99, "2,99 €", "EUR"}, {}, "", "", {}});
    auto manager = IAPManager::Instance();
    manager->Init();
    // Before the store is ready the answer is null with a warning; an unknown name on a ready
    // store also gives null, but logs an error.
    EXPECT_EQ(manager->GetLocalizedInfos("pack"), nullptr);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Warning, "IAPManager is not initialized or failed to initialized."));
    StorePurchasing::FinishInitialize();
    auto infos = manager->GetLocalizedInfos("pack");
    ASSERT_NE(infos, nullptr);
    // Comparing the whole text pins the key order as well as the values, and shows that the price
    // is written as a number without quotes.
    EXPECT_EQ(infos->ToString(), R"({"title":"Pack","description":"A pack","localizedPrice":2.99,)"
                                 R"("localizedPriceString":"2,99 €","isoCurrencyCode":"EUR"})");
    EXPECT_EQ(manager->GetLocalizedInfos("other"), nullptr);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Error, "other not found in the initialized products"));
}

TEST_F(IAPManagerTest, RestoringOnTheStoreAlwaysFailsAndEachCallStartsAnew) {
    auto manager = Started();
    auto first = manager->RestorePurchases();
    EXPECT_EQ(Outcome(first),
              "rejected: OnRestoringStart: Restoring Failed: This plateform does not support the restore purchases.");
    auto second = manager->RestorePurchases();
    // A failed restore is settled by the time the call returns, so the next call gets a new
    // promise, unlike a repeated buy that is still pending.
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(second.IsRejected());
    // The flag has to be down again after a rejection as well as after a success.
    EXPECT_FALSE(manager->_isRestoring);
}

} // namespace
