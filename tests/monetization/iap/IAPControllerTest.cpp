/*
 * Follows a purchase from the simulated store through the manager to the analytics report, and
 * covers completions that arrive with no buyer waiting. A normal test starts the store, buys,
 * completes the purchase, then settles the frames so the promise and the report are both in.
 * Reports end up in a recorder that is the only analytics provider. Restart stands for a new run
 * of the application: saved data such as the unclaimed purchases outlives it, and the manager must
 * be fetched again.
 */
#include "monetization/iap/IAPController.h"

#include "monetization/analytics/AnalyticsCenter.h"
#include "monetization/iap/UnclaimedPurchases.h"
#include "tests/monetization/iap/IAPFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using MonetizationTests::IAPFixture;
using Platform::Purchasing::PurchaseProcessingResult;
using namespace Vorbex::Services::ExternalServices::Analytics;
using ::testing::ElementsAre;

// Keeps every transaction report it receives.
class TransactionRecorder : public IAnalyticsProvider {
public:
    struct Transaction {
        std::string productId, currencyCode;
        std::int32_t quantity;
        double unitPrice;
        // Unset and empty are different results here: an unset field was never supplied by the
        // platform path, while an empty one was supplied without text.
        std::optional<std::string> transactionId, receipt, signature;
    };
    bool IsReady() override { return true; }
    void Init() override {}
    void SendTransaction(const std::string& productId, const std::string& currencyCode, std::int32_t quantity,
                         double unitPrice, const std::optional<std::string>& transactionId,
                         const std::optional<std::string>& receipt,
                         const std::optional<std::string>& signature) override {
        transactions.push_back({productId, currencyCode, quantity, unitPrice, transactionId, receipt, signature});
    }
    void SendEvent(const std::string&, float, std::shared_ptr<AnalyticsParameters>) override {}
    void SetUserProperty(const std::string&, std::int32_t) override {}
    void SaveUserProperties() override {}

    std::vector<Transaction> transactions;
};

class IAPControllerTest : public IAPFixture {
protected:
    void SetUp() override {
        IAPFixture::SetUp();
        // Must come first, because the next lines reach into the instance it sets up.
        AnalyticsCenter::Init();
        recorder = std::make_shared<TransactionRecorder>();
        // Removes whatever providers Init registered, leaving the recorder as the sole receiver.
        AnalyticsCenter::_instance()->_providers.Clear();
        AnalyticsCenter::_instance()->_providers.InsertOrAssign(AnalyticsCenter::PROVIDERS::GAME_ANALYTICS, recorder);
    }

    // Buys `name` on a started store whose product `bundle` is scripted with `receipt`; the store completes it.
    Engine::Promise<bool> BuyWithReceipt(const std::string& name, const std::string& bundle,
                                         std::optional<std::string> receipt) {
        // The product is scripted before the store starts, so its price and receipt are in place
        // when the purchase begins.
        StorePurchasing::ScriptProduct(bundle, {true, {"Title", "Text", 2.99, "2,99 €", "EUR"}, receipt, "T-9", "", {}});
        auto manager = Started();
        auto bought = manager->BuyInApp(name);
        // The buy has to be pending by now. A completion without a buyer would be kept as
        // unclaimed and not settle this promise.
        StorePurchasing::CompletePurchase(bundle);
        Settle();
        return bought;
    }

    std::shared_ptr<TransactionRecorder> recorder;
};

TEST_F(IAPControllerTest, ACompletedPurchaseIsReportedAtTheNumericPriceWithThePayloadTexts) {
    // The price text carries a currency sign and a decimal comma: the report takes the store's number.
    auto bought = BuyWithReceipt("pack", "pack.id", StorePurchasing::MakeReceipt("T-9", R"({"orderId":"o-1"})", "sig"));
    EXPECT_EQ(Outcome(bought), "true");
    ASSERT_EQ(recorder->transactions.size(), 1u);
    const auto& t = recorder->transactions[0];
    EXPECT_EQ(t.productId, "pack.id");
    EXPECT_EQ(t.currencyCode, "EUR");
    EXPECT_EQ(t.quantity, 1);
    EXPECT_DOUBLE_EQ(t.unitPrice, 2.99);
    // The store's "T-9" is not passed on: this path reports a receipt and a signature, and no
    // transaction id.
    EXPECT_EQ(t.transactionId, std::nullopt);
    // The reported receipt is the inner purchase JSON taken out of the payload, not the whole
    // store receipt.
    EXPECT_EQ(t.receipt, R"({"orderId":"o-1"})");
    EXPECT_EQ(t.signature, "sig");
    EXPECT_EQ(StorePurchasing::ProcessedPurchases()[0].answer, PurchaseProcessingResult::Complete);
}

TEST_F(IAPControllerTest, APayloadWithoutItsTextsReportsEmptyTexts) {
    // Three ways to lack the texts: an empty payload object, a payload that is not JSON, and no
    // payload at all. The outer receipt is valid JSON in each, which is why a report is still
    // sent.
    const char* receipts[] = {R"({"Payload":"{}"})", R"({"Payload":"not json"})", R"({"Store":"GooglePlay"})"};
    for (const char* receipt : receipts) {
        SCOPED_TRACE(receipt);
        Restart();
        // The recorder stays registered across Restart, so old entries would break the count of
        // one below.
        recorder->transactions.clear();
        EXPECT_EQ(Outcome(BuyWithReceipt("pack", "pack.id", std::string(receipt))), "true");
        ASSERT_EQ(recorder->transactions.size(), 1u);
        EXPECT_EQ(recorder->transactions[0].receipt, "");
        EXPECT_EQ(recorder->transactions[0].signature, "");
    }
}

// The store has charged the player: an unreadable receipt still grants the purchase, without a report.
TEST_F(IAPControllerTest, AnUndecodableReceiptCompletesThePurchaseWithoutAReport) {
    // One non-consumable and one consumable, since the two complete differently.
    for (const char* name : {"pack", "gems"}) {
        SCOPED_TRACE(name);
        Restart();
        const std::string bundle = std::string(name) + ".id";
        auto bought = BuyWithReceipt(name, bundle, std::string("not a receipt"));
        EXPECT_EQ(Outcome(bought), "true");
        EXPECT_TRUE(log->HasLine(Engine::LogType::Warning,
                                 "No receipt for " + bundle + ": completed without a transaction report"));
        EXPECT_EQ(StorePurchasing::ProcessedPurchases().back().answer, PurchaseProcessingResult::Complete);
        EXPECT_TRUE(recorder->transactions.empty());
    }
    // Two purchases went through but only "gems" is consumed, hence a single finished transaction.
    EXPECT_EQ(StorePurchasing::FinishedTransactions().size(), 1u); // the consumable was consumed
}

// A purchase an earlier run left unfinished comes back at start-up with nobody waiting for it.
TEST_F(IAPControllerTest, ACompletionWithNoBuyerIsKeptAcrossARestartForTheNextBuy) {
    using Vorbex::Services::Monetization::IAP::UnclaimedPurchases;
    // Queued before the start, so the store hands both over while it initialises and before any
    // buy can be made.
    StorePurchasing::DeliverAtInitialisation("gems.id");
    StorePurchasing::DeliverAtInitialisation("pack.id");
    auto manager = Started();
    EXPECT_EQ(StorePurchasing::ProcessedPurchases().size(), 2u);
    EXPECT_TRUE(manager->HasBought("pack")); // a non-consumable is flagged at once
    EXPECT_FALSE(manager->HasBought("gems"));
    // Unclaimed completions are counted per store bundle id, not per product name.
    EXPECT_EQ(SavedText("IAP_UNCLAIMED_PURCHASES"), R"({"gems.id":1,"pack.id":1})");

    Restart();
    manager = Started();
    auto gems = manager->BuyInApp("gems");
    // The kept completion answers the buy immediately; the store is not asked to charge again, as
    // the InitiatePurchase count of 0 confirms.
    EXPECT_EQ(Outcome(gems), "true");
    EXPECT_EQ(StorePurchasing::FinishedTransactions().size(), 1u); // consumed as usual
    EXPECT_EQ(Outcome(manager->BuyInApp("pack")), "true");
    EXPECT_EQ(StorePurchasing::CallCount("InitiatePurchase"), 0u);
    // A claimed entry is removed altogether and does not stay behind with a count of 0.
    EXPECT_EQ(SavedText("IAP_UNCLAIMED_PURCHASES"), "{}");
    EXPECT_EQ(UnclaimedPurchases::Count("gems.id"), 0);

    // Claimed once: the next buy is a new store purchase.
    EXPECT_TRUE(manager->BuyInApp("gems").IsPending());
    EXPECT_EQ(StorePurchasing::CallCount("InitiatePurchase"), 1u);
}

TEST_F(IAPControllerTest, AKeptCompletionWaitsUntilTheStoreIsReady) {
    StorePurchasing::DeliverAtInitialisation("gems.id");
    // This run exists only to save the unclaimed completion for the next one.
    Started();
    Restart();
    auto manager = IAPManager::Instance();
    manager->Init();
    // Initialisation has started but not finished. The refused buy must not use up the kept
    // completion, or the second attempt would stay pending.
    EXPECT_EQ(Outcome(manager->BuyInApp("gems")), "rejected: BuyProductID FAIL. Not initialized.");
    StorePurchasing::FinishInitialize();
    EXPECT_EQ(Outcome(manager->BuyInApp("gems")), "true");
}

TEST_F(IAPControllerTest, AnUnattendedStoreServesTheWholePurchaseByItself) {
    // In this mode the store finishes initialisation and purchases on its own within a frame, so
    // no completion is scripted here.
    StorePurchasing::SetUnattended(true);
    auto manager = IAPManager::Instance();
    auto init = manager->Init();
    Frame();
    EXPECT_EQ(Outcome(init), "resolved");
    auto gems = manager->BuyInApp("gems");
    auto pack = manager->BuyInApp("pack");
    Frame();
    EXPECT_EQ(Outcome(gems), "true");
    EXPECT_EQ(Outcome(pack), "true");
    Settle();
    ASSERT_EQ(recorder->transactions.size(), 2u);
    // Dereferencing relies on the receipt being set; an unattended purchase must therefore carry a
    // readable one.
    EXPECT_FALSE(recorder->transactions[0].receipt->empty());
    EXPECT_FALSE(recorder->transactions[0].signature->empty());
}

TEST_F(IAPControllerTest, ForwardingFunctionsReportTheirTransactions) {
    // The last two arguments differ by platform: receipt and signature here, transaction id and
    // receipt in the iOS call. Each leaves the field it lacks unset.
    Vorbex::Services::Monetization::IAP::IAPController::CompletedAndroidPurchase("a.id", "USD", 2, 0.99, "r", "s");
    Vorbex::Services::Monetization::IAP::IAPController::CompletedIosPurchase("i.id", "USD", 1, 1.99, "t", "r");
    Settle();
    ASSERT_EQ(recorder->transactions.size(), 2u);
    EXPECT_EQ(recorder->transactions[0].transactionId, std::nullopt);
    EXPECT_EQ(recorder->transactions[0].signature, "s");
    EXPECT_EQ(recorder->transactions[1].transactionId, "t");
    EXPECT_EQ(recorder->transactions[1].signature, std::nullopt);
}

} // namespace
