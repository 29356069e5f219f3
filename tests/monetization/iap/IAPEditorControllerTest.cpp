/*
 * Exercises the purchase manager with the editor controller in place of the real store, advancing
 * frames to just before and just after each simulated delay. A test starts the manager, lets
 * initialisation pass, then buys or restores and checks the promise on both sides of the deadline.
 * Purchases and restores can overlap, so several tests check which of the two an answer belongs
 * to. Ownership flags and the saved cache are checked along with the promises.
 */
#include "monetization/iap/IAPEditorController.h"

#include "tests/monetization/iap/IAPFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using MonetizationTests::IAPFixture;
using Vorbex::Services::Monetization::IAP::IAPEditorController;

// The purchases service over the simulated store: initialisation after 1 s, purchases answered after 2 s,
// restores ended after 3 s (frames of 1/60 s).
class IAPEditorControllerTest : public IAPFixture {
protected:
    // With no argument the fixture's own products and the default times apply. A given
    // configuration replaces the product list with these two, and has to be set before the manager
    // is fetched and initialised.
    std::shared_ptr<IAPManager> StartSimulated(const std::string& editorConfig = "") {
        if (!editorConfig.empty()) {
            Configure(R"({"iap": {"otherProducts": [
                {"name": "gems", "bundle": "gems.id", "type": "CONSOMABLE"},
                {"name": "pack", "bundle": "pack.id", "type": "NON_CONSOMABLE"}],
                "editorConfig": )" + editorConfig + "}}");
        }
        auto manager = IAPManager::Instance();
        controller = std::make_shared<IAPEditorController>();
        init = manager->Init(controller);
        return manager;
    }
    // Adding 0.5 rounds to the nearest frame, so a product falling just under a whole number does
    // not lose one: 1.1 s gives 66 frames.
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    std::shared_ptr<IAPEditorController> controller;
    // Kept from StartSimulated because tests look at it both before and after the initialisation
    // time.
    Engine::Promise<void> init;
};

TEST_F(IAPEditorControllerTest, InitialisesAfterItsTimeAndNeverAsksTheStore) {
    auto manager = StartSimulated();
    Seconds(0.9);
    EXPECT_TRUE(init.IsPending());
    // 0.9 + 0.2 = 1.1 s, just past the one-second delay.
    Seconds(0.2);
    EXPECT_EQ(Outcome(init), "resolved");
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(StorePurchasing::CallCount("Initialize"), 0u);
    EXPECT_EQ(controller->_iapProducts.size(), 4u);
}

TEST_F(IAPEditorControllerTest, AFailingInitialisationRejectsAndStaysUninitialised) {
    auto manager = StartSimulated(R"({"purchaseInitFail": true, "purchaseInitTime": 1})");
    Seconds(1.1);
    EXPECT_EQ(Outcome(init), "rejected: OnControllerInitializedFailed : PurchasingUnavailable");
    EXPECT_FALSE(manager->IsInitialized());
    // A failed start leaves both operations refused at once, with no delay to wait for.
    EXPECT_EQ(Outcome(manager->BuyInApp("pack")), "rejected: IAP Controller not Initialized");
    EXPECT_EQ(Outcome(manager->RestorePurchases()),
              "rejected: OnRestoringStart: Restoring Failed: IAP Controller not Initialized");
}

TEST_F(IAPEditorControllerTest, PurchasesAnswerAfterTheirTime) {
    auto manager = StartSimulated();
    Seconds(1.1);
    auto pack = manager->BuyInApp("pack");
    auto gems = manager->BuyInApp("gems");
    Seconds(1.9);
    EXPECT_TRUE(pack.IsPending());
    // The buys were made at 1.1 s, so their two seconds are still running after 1.9 s and over
    // after 2.1 s.
    Seconds(0.2);
    EXPECT_EQ(Outcome(pack), "true");
    EXPECT_TRUE(manager->HasBought("pack"));
    // The simulated store consumes nothing, so a consumable's buyer gets false.
    EXPECT_EQ(Outcome(gems), "false");
    EXPECT_FALSE(manager->HasBought("gems"));
}

TEST_F(IAPEditorControllerTest, FailingPurchasesRejectWithTheSettingsText) {
    auto manager = StartSimulated(R"({"purchasesFail": true, "purchaseResponseTime": 1})");
    // This configuration gives no initialisation time, and a tenth of a second is enough for it to
    // finish. The later rejection is thus the purchase failing, not a missing controller.
    Seconds(0.1);
    auto pack = manager->BuyInApp("pack");
    Seconds(1.1);
    EXPECT_EQ(Outcome(pack), "rejected: PurchaseFailed : see MonetizationConfig");
}

TEST_F(IAPEditorControllerTest, RestoresEndAfterTheirTimeWithTheProductsReportedMeanwhile) {
    auto manager = StartSimulated();
    Seconds(1.1);
    auto restore = manager->RestorePurchases();
    EXPECT_TRUE(manager->_isRestoring);
    // A second request during a restore joins the running one and gets the same promise.
    EXPECT_TRUE(manager->RestorePurchases() == restore);
    // Reported during the restore with no buyer waiting: restored, flagged only at the end.
    controller->PurchaseCompleted.Raise(std::string("pack.id"));
    EXPECT_FALSE(manager->HasBought("pack"));
    Seconds(2.9);
    EXPECT_TRUE(restore.IsPending());
    Seconds(0.2);
    ASSERT_EQ(Outcome(restore), "resolved");
    ASSERT_EQ(restore.Value().size(), 1u);
    EXPECT_EQ(restore.Value()[0]->Name(), "pack");
    EXPECT_TRUE(manager->HasBought("pack"));
    // The cache is keyed by product name, although the completion was raised with the bundle id.
    EXPECT_EQ(SavedText("IAP_CACHE_KEY"), R"({"pack":true})");
    EXPECT_FALSE(manager->_isRestoring);
}

TEST_F(IAPEditorControllerTest, AFailingRestoreRejectsAtItsEnd) {
    auto manager = StartSimulated(R"({"restoreFail": true, "restoreTime": 2})");
    Seconds(0.1);
    auto restore = manager->RestorePurchases();
    Seconds(1.9);
    EXPECT_TRUE(restore.IsPending());
    Seconds(0.2);
    EXPECT_EQ(Outcome(restore), "rejected: OnRestoringEnd: Restoring Failed");
    // The flag must drop on failure too, otherwise later calls would still count as part of this
    // restore.
    EXPECT_FALSE(manager->_isRestoring);
}

// A buy waiting while a restore runs is answered as a purchase, not absorbed by the restore.
TEST_F(IAPEditorControllerTest, ABuyPendingDuringARestoreIsSettledAsAPurchase) {
    auto manager = StartSimulated();
    Seconds(1.1);
    auto pack = manager->BuyInApp("pack");
    auto gems = manager->BuyInApp("gems");
    auto restore = manager->RestorePurchases();
    Seconds(2.1); // the purchases answer while the restore runs
    EXPECT_EQ(Outcome(pack), "true");
    EXPECT_EQ(Outcome(gems), "false");
    EXPECT_TRUE(manager->HasBought("pack"));
    EXPECT_EQ(SavedText("IAP_CACHE_KEY"), R"({"pack":true})");
    // The answered buy has left the pending set, so the same product can be bought again while the
    // restore is still running.
    EXPECT_TRUE(manager->BuyInApp("pack").IsPending()); // no "Buy PENDING" left behind
    // Brings the restore to 3.1 s, past its three-second end.
    Seconds(1.0);
    ASSERT_EQ(Outcome(restore), "resolved");
    // "pack" was already settled with its buyer, so the restore has nothing of its own to report.
    EXPECT_TRUE(restore.Value().empty());
    EXPECT_FALSE(manager->HasBought("gems")); // a consumable is never flagged by the restore's end
}

TEST_F(IAPEditorControllerTest, AFailureDuringARestoreSettlesThePendingBuy) {
    auto manager = StartSimulated(R"({"purchasesFail": true, "purchaseResponseTime": 1, "restoreTime": 3})");
    Seconds(0.1);
    auto pack = manager->BuyInApp("pack");
    manager->RestorePurchases();
    // The purchase fails at 1 s while the restore runs until 3 s, so the failure arrives in the
    // middle of it.
    Seconds(1.1);
    EXPECT_EQ(Outcome(pack), "rejected: PurchaseFailed : see MonetizationConfig");
}

TEST_F(IAPEditorControllerTest, LocalizedInformationIsTheFixedObject) {
    auto manager = StartSimulated();
    // No frame has run, so the information is available even before initialisation ends.
    auto infos = manager->GetLocalizedInfos("pack");
    ASSERT_NE(infos, nullptr);
    EXPECT_EQ(infos->ToString(), R"({"title":"IAP Name","description":"IAP Description","localizedPrice":2,)"
                                 R"("localizedPriceString":"2.0","isoCurrencyCode":"US"})");
    // Consuming fails for the simulated store, in line with the false that a buyer of "gems"
    // receives.
    EXPECT_FALSE(manager->ConsumeProduct("pack"));
}

} // namespace
