/*
 * Drives the scripted store through initialisation, purchases, extensions and subscription
 * readings, and checks what reaches the listener. A test scripts products first, then calls Start,
 * then has the store answer with FinishInitialize or FailInitialize; purchases follow the same
 * pattern of start and separate answer. The listener keeps the controller and extensions it is
 * handed, and the tests reach products through them. The store's state is static and also records
 * calls, so it is reset around each test. In unattended mode the frame loop gives the answers
 * instead.
 */
#include "platform/purchasing/StorePurchasing.h"

#include "engine/scene/FrameLoop.h"
#include "platform/purchasing/ExtensionProvider.h"
#include "platform/purchasing/StoreController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform::Purchasing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Records what the store called back, in order.
class RecordingListener : public StoreListener {
public:
    // Each callback adds one text, such as "Process:gems" or "Failed:vip:UserCancelled", so a
    // single comparison checks kind, product and order together.
    std::vector<std::string> events;
    // Stays null until OnInitialized runs, so tests must finish initialisation before going
    // through it.
    std::shared_ptr<StoreController> controller;
    std::shared_ptr<ExtensionProvider> extensions;
    std::vector<std::string> receipts;
    // Returned from ProcessPurchase. A test may change it between completions to give different
    // purchases different answers.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;

    void OnInitializeFailed(InitializationFailureReason reason) override {
        events.push_back("InitFailed:" + NameOf(reason));
    }
    PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) override {
        events.push_back("Process:" + purchase.purchasedProduct->definition.id);
        receipts.push_back(purchase.purchasedProduct->receipt.value_or("<none>"));
        return answer;
    }
    void OnPurchaseFailed(std::shared_ptr<StoreProduct> product, PurchaseFailureReason reason) override {
        events.push_back("Failed:" + product->definition.id + ":" + NameOf(reason));
    }
    void OnInitialized(std::shared_ptr<StoreController> c, std::shared_ptr<ExtensionProvider> e) override {
        events.push_back("Initialized");
        controller = std::move(c);
        extensions = std::move(e);
    }
};

class StorePurchasingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static store is cleared before the test scripts anything, so scripts, pending
        // purchases and recorded calls of an earlier test cannot leak in.
        StorePurchasing::ResetForTests();
        Engine::FrameLoop::ResetForTests();
    }
    void TearDown() override {
        StorePurchasing::ResetForTests();
        Engine::FrameLoop::ResetForTests();
    }

    void Start() {
        auto configuration = StoreConfiguration::FromStandardModule();
        // The three products differ in type, and only "vip" has its own id for Google Play. Tests
        // that look up "vip.android" rely on this; "gems" has no such entry and is known to the
        // subscription reader by its plain id.
        configuration.AddProduct("gems", ProductType::Consumable)
            .AddProduct("noads", ProductType::NonConsumable)
            .AddProduct("vip", ProductType::Subscription, {{"GooglePlay", "vip.android"}});
        StorePurchasing::Initialize(listener, configuration);
    }

    // The fixture holds the listener for the whole test. The store does not keep it alive, so
    // resetting this pointer is enough to end the callbacks.
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

TEST_F(StorePurchasingTest, InitialisationWaitsForTheScriptAndHandsOverTheScriptedProducts) {
    // The script's values are, in order, availability, metadata, purchase receipt, transaction id,
    // product JSON and a receipt held from before. It has to be set before Start so that the
    // products handed over carry it.
    StorePurchasing::ScriptProduct("noads", {false, {"No ads", "Removes ads", 2.99, "2,99 €", "EUR"}, {}, "", "", {}});
    Start();
    // Initialize only registers the request. The listener hears nothing until the test lets the
    // store answer.
    EXPECT_TRUE(StorePurchasing::IsInitializePending());
    EXPECT_TRUE(listener->events.empty());
    ASSERT_TRUE(StorePurchasing::FinishInitialize());
    EXPECT_FALSE(StorePurchasing::FinishInitialize()); // answered once
    ASSERT_THAT(listener->events, ElementsAre("Initialized"));

    const auto& all = listener->controller->Products().All();
    ASSERT_EQ(all.size(), 3u);
    // Products keep the order in which they were added, so index 2 is "vip".
    EXPECT_EQ(all[2]->definition.storeIds.at("GooglePlay"), "vip.android");
    auto noads = listener->controller->Products().WithID("noads");
    ASSERT_NE(noads, nullptr);
    EXPECT_FALSE(noads->availableToPurchase);
    EXPECT_EQ(noads->metadata.localizedPrice, 2.99);
    EXPECT_EQ(noads->metadata.localizedPriceString, "2,99 €");
    EXPECT_EQ(noads->metadata.isoCurrencyCode, "EUR");
    EXPECT_FALSE(noads->HasReceipt());
    // A product without a script counts as available, and an id that was never configured gives
    // null.
    EXPECT_TRUE(listener->controller->Products().WithID("gems")->availableToPurchase);
    EXPECT_EQ(listener->controller->Products().WithID("other"), nullptr);
    EXPECT_THAT(StorePurchasing::Calls(), ElementsAre("Initialize"));
}

TEST_F(StorePurchasingTest, InitialisationFailsWithEachReason) {
    for (auto reason : {InitializationFailureReason::PurchasingUnavailable,
                        InitializationFailureReason::NoProductsAvailable, InitializationFailureReason::AppNotKnown}) {
        // The same listener is used for each round, so its events are cleared first. A failed
        // initialisation does not block the next one: three rounds give three recorded
        // initialisations.
        listener->events.clear();
        Start();
        ASSERT_TRUE(StorePurchasing::FailInitialize(reason));
        EXPECT_THAT(listener->events, ElementsAre("InitFailed:" + NameOf(reason)));
    }
    EXPECT_EQ(StorePurchasing::Initializations().size(), 3u);
}

TEST_F(StorePurchasingTest, NothingIsCalledBackOnceTheListenerIsGone) {
    Start();
    // This drops the last owner while the request is still pending. FinishInitialize then reports
    // false because nobody is left to call.
    listener.reset();
    EXPECT_FALSE(StorePurchasing::FinishInitialize());
}

TEST_F(StorePurchasingTest, PurchasesAreAnsweredOnePerStartWithReceiptAndRecordedAnswer) {
    // The receipt text is passed on exactly as scripted, even though it is not a well-formed
    // receipt. "gems" has no script and gets a generated one.
    StorePurchasing::ScriptProduct("noads", {true, {}, std::string("not a receipt"), "T-7", "", {}});
    Start();
    StorePurchasing::FinishInitialize();
    // A reference into the controller's products, so the transaction id set by a later completion
    // can be seen through it.
    auto& products = listener->controller->Products();
    listener->controller->InitiatePurchase(products.WithID("gems"));
    listener->controller->InitiatePurchase(products.WithID("noads"));
    listener->controller->InitiatePurchase(products.WithID("vip"));
    // Starting a purchase only queues it, in the order started. A completion or failure takes its
    // entry off the queue.
    EXPECT_THAT(StorePurchasing::PendingPurchases(), ElementsAre("gems", "noads", "vip"));

    // Nothing was started under this id, so there is nothing to complete and the listener is not
    // called.
    EXPECT_FALSE(StorePurchasing::CompletePurchase("other"));
    ASSERT_TRUE(StorePurchasing::CompletePurchase("gems"));
    EXPECT_FALSE(StorePurchasing::CompletePurchase("gems")); // one answer per started purchase
    // Changed after "gems" was completed, so only "noads" is recorded with Pending.
    listener->answer = PurchaseProcessingResult::Pending;
    ASSERT_TRUE(StorePurchasing::CompletePurchase("noads"));
    ASSERT_TRUE(StorePurchasing::FailPurchase("vip", PurchaseFailureReason::UserCancelled));

    EXPECT_THAT(listener->events,
                ElementsAre("Initialized", "Process:gems", "Process:noads", "Failed:vip:UserCancelled"));
    // The generated receipt holds JSON as a text inside JSON. The inner quotes are therefore
    // escaped, and the search is for the backslashes as well as the names.
    EXPECT_THAT(listener->receipts[0], HasSubstr("\\\"json\\\""));
    EXPECT_THAT(listener->receipts[0], HasSubstr("\\\"signature\\\""));
    EXPECT_EQ(listener->receipts[1], "not a receipt");
    EXPECT_EQ(products.WithID("noads")->transactionID, "T-7");
    // Only completed purchases are listed here. The failed "vip" reached the listener but leaves
    // no processed entry, hence two and not three.
    const auto processed = StorePurchasing::ProcessedPurchases();
    ASSERT_EQ(processed.size(), 2u);
    EXPECT_EQ(processed[0].answer, PurchaseProcessingResult::Complete);
    EXPECT_EQ(processed[1].answer, PurchaseProcessingResult::Pending);
    EXPECT_EQ(processed[1].transactionId, "T-7");
    EXPECT_TRUE(StorePurchasing::PendingPurchases().empty());
    // Counts the starts, whatever their outcome: two completions and one failure make three.
    EXPECT_EQ(StorePurchasing::CallCount("InitiatePurchase"), 3u);
}

TEST_F(StorePurchasingTest, EveryFailureReasonReachesTheListenerByName) {
    Start();
    StorePurchasing::FinishInitialize();
    const PurchaseFailureReason reasons[] = {
        PurchaseFailureReason::PurchasingUnavailable, PurchaseFailureReason::ExistingPurchasePending,
        PurchaseFailureReason::ProductUnavailable,    PurchaseFailureReason::SignatureInvalid,
        PurchaseFailureReason::UserCancelled,         PurchaseFailureReason::PaymentDeclined,
        PurchaseFailureReason::DuplicateTransaction,  PurchaseFailureReason::Unknown,
    };
    std::vector<std::string> expected{"Initialized"};
    for (auto reason : reasons) {
        // The same product can be bought again each time because the failure in the previous round
        // removed its pending entry.
        listener->controller->InitiatePurchase(listener->controller->Products().WithID("gems"));
        ASSERT_TRUE(StorePurchasing::FailPurchase("gems", reason));
        expected.push_back("Failed:gems:" + NameOf(reason));
    }
    // Compared once after the loop, so a lost, doubled or misplaced callback in any round shows
    // up.
    EXPECT_EQ(listener->events, expected);
    EXPECT_EQ(NameOf(PurchaseFailureReason::DuplicateTransaction), "DuplicateTransaction");
}

TEST_F(StorePurchasingTest, CompletionsLeftFromAnEarlierRunComeRightAfterInitialisation) {
    // Both ids are queued before Start and delivered within FinishInitialize, after the listener
    // has its controller. "unknown" matches no configured product and is passed over.
    StorePurchasing::DeliverAtInitialisation("noads");
    StorePurchasing::DeliverAtInitialisation("unknown");
    Start();
    StorePurchasing::FinishInitialize();
    EXPECT_THAT(listener->events, ElementsAre("Initialized", "Process:noads"));
    // A delivered purchase was not started in this run, so it appears as processed without being
    // counted as started.
    EXPECT_TRUE(StorePurchasing::PurchasesStarted().empty());
}

TEST_F(StorePurchasingTest, ExtensionsRecordFinishedTransactionsAndGiveProductJson) {
    StorePurchasing::ScriptProduct("vip", {true, {}, {}, "", "{\"introductoryPrice\":\"0.99\"}", {}});
    Start();
    StorePurchasing::FinishInitialize();
    auto& play = listener->extensions->GetPlayStoreExtensions();
    play.FinishAdditionalTransaction("gems", "T-1");
    const auto json = play.GetProductJSONDictionary();
    // Only "vip" was scripted with JSON, so it is the only entry. The key is its Google Play id
    // and not the id used in the configuration.
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json.at("vip.android"), "{\"introductoryPrice\":\"0.99\"}");
    const auto finished = StorePurchasing::FinishedTransactions();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].productId, "gems");
    EXPECT_EQ(finished[0].transactionId, "T-1");
    // Extension calls go into the same list as the store's own, in call order. Answers that the
    // test triggers, such as FinishInitialize, are not listed.
    EXPECT_THAT(StorePurchasing::Calls(),
                ElementsAre("Initialize", "FinishAdditionalTransaction", "GetProductJSONDictionary"));
}

TEST_F(StorePurchasingTest, SubscriptionReaderAnswersWhatWasScriptedForTheStoreSpecificId) {
    // The last value is a receipt already held when the run starts. It makes HasReceipt true
    // straight after initialisation, without a purchase.
    StorePurchasing::ScriptProduct("vip", {true, {}, {}, "", "{\"intro\":1}", std::string("held receipt")});
    SubscriptionInfo scripted;
    scripted.productId = "vip.android";
    scripted.subscribed = Answer::True;
    scripted.freeTrial = Answer::Unsupported;
    scripted.remainingTime = std::chrono::hours(49);
    // Scripted under the store-specific id, which is what the reader looks up; the reading below
    // records that id too.
    StorePurchasing::ScriptSubscription("vip.android", scripted);
    Start();
    StorePurchasing::FinishInitialize();
    auto vip = listener->controller->Products().WithID("vip");
    ASSERT_TRUE(vip->HasReceipt()); // owned before this run
    EXPECT_FALSE(listener->controller->Products().WithID("gems")->HasReceipt());
    const auto json = listener->extensions->GetPlayStoreExtensions().GetProductJSONDictionary();
    ASSERT_EQ(json.count("vip.android"), 1u);

    const auto info = SubscriptionInfoReader(*vip, json.at("vip.android")).GetSubscriptionInfo();
    EXPECT_EQ(info.subscribed, Answer::True);
    EXPECT_EQ(info.freeTrial, Answer::Unsupported);
    EXPECT_EQ(info.remainingTime, std::chrono::hours(49));
    // Without a script the reader still answers: it fills in the product's id and says the
    // subscription is not held.
    const auto unscripted = SubscriptionInfoReader(*listener->controller->Products().WithID("gems"), std::nullopt)
                                .GetSubscriptionInfo();
    EXPECT_EQ(unscripted.productId, "gems");
    EXPECT_EQ(unscripted.subscribed, Answer::False);

    const auto readings = StorePurchasing::SubscriptionReadings();
    ASSERT_EQ(readings.size(), 2u);
    EXPECT_EQ(readings[0].storeSpecificId, "vip.android");
    // The reading keeps what the reader was given, so a test can check that the held receipt and
    // the matching JSON were passed together.
    EXPECT_EQ(readings[0].receipt, "held receipt");
    EXPECT_EQ(readings[0].introductoryPriceJson, "{\"intro\":1}");
    EXPECT_EQ(StorePurchasing::CallCount("GetSubscriptionInfo"), 2u);
    EXPECT_EQ(NameOf(Answer::Unsupported), "Unsupported");
}

TEST_F(StorePurchasingTest, UnattendedStoreInitialisesAndCompletesAtTheNextFrame) {
    // Must be switched on before Start here, so that the coming frame answers the request.
    StorePurchasing::SetUnattended(true);
    Start();
    // Even unattended, the store does not call back from within Initialize; the answer waits for
    // the next Step.
    EXPECT_TRUE(listener->events.empty());
    Engine::FrameLoop::Step(1.0 / 60.0);
    ASSERT_THAT(listener->events, ElementsAre("Initialized"));
    for (const auto& product : listener->controller->Products().All()) EXPECT_TRUE(product->availableToPurchase);

    listener->controller->InitiatePurchase(listener->controller->Products().WithID("noads"));
    // The purchase too is answered a frame later. Only "Initialized" is present until the loop
    // steps again.
    EXPECT_EQ(listener->events.size(), 1u);
    Engine::FrameLoop::Step(1.0 / 60.0);
    EXPECT_THAT(listener->events, ElementsAre("Initialized", "Process:noads"));
    EXPECT_THAT(listener->receipts[0], HasSubstr("Payload"));
    // A further frame must not repeat the completion, so the count stays at two.
    Engine::FrameLoop::Step(1.0 / 60.0);
    EXPECT_EQ(listener->events.size(), 2u);
}

TEST_F(StorePurchasingTest, AttendedStoreNeverAnswersByItself) {
    Start();
    // Several frames pass without an answer because unattended mode is off after the reset. The
    // request stays with the test to answer.
    for (int i = 0; i < 3; ++i) Engine::FrameLoop::Step(1.0 / 60.0);
    EXPECT_TRUE(listener->events.empty());
}

} // namespace
