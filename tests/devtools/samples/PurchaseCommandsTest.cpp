// The purchase console commands, run through the console by their paths.

#include "devtools/samples/ConsumeAll.h"
#include "devtools/samples/ConsumeAllProductsInConfig.h"
#include "devtools/samples/ConsumeProduct.h"
#include "devtools/samples/ConsumeProductID.h"
#include "devtools/samples/ListAllProducts.h"
#include "monetization/iap/IAPProduct.h"
#include "tests/devtools/samples/MonetizationSamplesFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace SamplesTests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Platform::Console::DebugConsole;
using Vorbex::Services::ExternalServices::IAP::IAPProduct;
using Vorbex::Services::Monetization::IAPConfigType;

// Runs each command through the console by its path and reads its effect from the tagged log
// lines, the facade's ownership flags and the store's calls. The newer commands need InitAll()
// before they can consume, while the two under Deprecated need StartOldManager(); the tests run
// them before and after that start to see both answers.
class PurchaseCommandsTest : public MonetizationSamplesFixture {
protected:
    void SetUp() override {
        // The base set-up resets the console, so the commands are registered after it. Their order
        // here is the order in which Paths() must list them.
        MonetizationSamplesFixture::SetUp();
        DebugConsole::Register(std::make_shared<ListAllProducts>());
        DebugConsole::Register(std::make_shared<ConsumeAll>());
        DebugConsole::Register(std::make_shared<ConsumeProduct>());
        DebugConsole::Register(std::make_shared<ConsumeAllProductsInConfig>());
        DebugConsole::Register(std::make_shared<ConsumeProductID>());
    }
    // Replaces the fixture's settings with ones that have no "noAds" entry and make "iapconso" a
    // consumable. Tests that also start the purchases call this first, so that the start sees
    // these products.
    static void WithoutNoAds() {
        Configure(R"({"iap": {"otherProducts": [
            {"name": "iapconso", "bundle": "iapconso.id", "type": "CONSOMABLE"},
            {"name": "pack", "bundle": "pack.id", "type": "NON_CONSOMABLE"}]}})");
    }
    // The older manager started on the configured products, as a game that uses it would.
    static void StartOldManager() {
        // The bundles and names repeat those of the fixture's settings, in the same order. A
        // change to one must be made in the other, or the expected "Consuming" lines no longer
        // match.
        OldIAPManager::Init({std::make_shared<IAPProduct>("noads.id", IAPConfigType::NON_CONSOMABLE, "NoAds"),
                             std::make_shared<IAPProduct>("iapconso.id", IAPConfigType::NON_CONSOMABLE, "iapconso"),
                             std::make_shared<IAPProduct>("pack.id", IAPConfigType::NON_CONSOMABLE, "pack")});
        StorePurchasing::FinishInitialize();
        // A failed assertion in a helper leaves only the helper, not the test that called it, so
        // the checks after the call still run and may fail as well.
        ASSERT_TRUE(OldIAPManager::Instance()->IsInitialized());
    }
    // Buys a product and completes it at the store, for tests that need something owned to
    // consume. The facade takes the product's name and the store its bundle id, so the two
    // arguments must belong to the same product. The purchases must have been started with
    // InitAll() before.
    static void Bought(const std::string& name, const std::string& bundle) {
        Facade()->BuyInApp(name);
        StorePurchasing::CompletePurchase(bundle);
        ASSERT_TRUE(Facade()->HasBought(name));
    }
};

TEST_F(PurchaseCommandsTest, TheFiveCommandsAreUnderTheirPaths) {
    EXPECT_THAT(DebugConsole::Paths(),
                ElementsAre("Vorbex/Monetization/IAP/ListAllProducts", "Vorbex/Monetization/IAP/ConsumeAll",
                            "Vorbex/Monetization/IAP/ConsumeProduct",
                            "Vorbex/Monetization/IAP/Deprecated/Consume All Products In Config",
                            "Vorbex/Monetization/IAP/Deprecated/ConsumeProductID"));
}

TEST_F(PurchaseCommandsTest, ListAllProductsNamesTheNoAdsProductOnlyWhenItHasABundle) {
    // Run without InitAll(): the list comes from the settings, so it needs no started store.
    ASSERT_TRUE(DebugConsole::Run(ListAllProducts::kPath));
    EXPECT_THAT(IapInfo(), ElementsAre("Name: NoAds - Bundle: noads.id", "Name: iapconso - Bundle: iapconso.id",
                                       "Name: pack - Bundle: pack.id"));
    ClearLog();
    // The same registered command is run again after the settings change, which shows that it
    // reads them at each run and keeps no list of its own.
    WithoutNoAds();
    DebugConsole::Run(ListAllProducts::kPath);
    EXPECT_THAT(IapInfo(), ElementsAre("Name: iapconso - Bundle: iapconso.id", "Name: pack - Bundle: pack.id"));
}

TEST_F(PurchaseCommandsTest, ConsumeAllWithoutANoAdsBundleConsumesOnlyTheOtherProducts) {
    WithoutNoAds();
    // Purchases not ready: each refusal is an information line of the engine's log.
    DebugConsole::Run(ConsumeAll::kPath);
    // Two refusals for two products, "iapconso" and "pack". A third line would mean that the
    // missing no-ads product was tried too.
    EXPECT_THAT(EngineInfo(), ElementsAre(std::string(kIapNotReadyText), std::string(kIapNotReadyText)));
    EXPECT_THAT(IapInfo(), IsEmpty());

    InitAll();
    // Only "pack" is bought. The unowned "iapconso" still gets a line ending in True below, so
    // that line does not prove that the product was owned; the HasBought check is what shows the
    // effect on "pack".
    Bought("pack", "pack.id");
    ClearLog();
    DebugConsole::Run(ConsumeAll::kPath);
    EXPECT_THAT(IapInfo(), ElementsAre("Consuming iapconso.id/iapconso.id", "Product consumed : iapconso: True",
                                       "Consuming pack.id/pack.id", "Product consumed : pack: True"));
    EXPECT_FALSE(Facade()->HasBought("pack"));
}

TEST_F(PurchaseCommandsTest, ConsumeAllConsumesTheNoAdsProductWhenConfigured) {
    InitAll();
    Bought("NoAds", "noads.id");
    ClearLog();
    DebugConsole::Run(ConsumeAll::kPath);
    EXPECT_EQ(IapInfo().at(1), "No Ads consumed : True");
    EXPECT_FALSE(Facade()->HasNoAds());
}

TEST_F(PurchaseCommandsTest, ConsumeProductConsumesNoAdsUntilAnotherNameIsEdited) {
    InitAll();
    Bought("NoAds", "noads.id");
    // A second owned product, to show that the first run consumes no ads and leaves the rest
    // alone.
    Bought("pack", "pack.id");
    ClearLog();
    DebugConsole::Run(ConsumeProduct::kPath);
    EXPECT_THAT(IapInfo(), ElementsAre("Execute command : consumming NoAds", "Consuming noads.id/noads.id"));
    EXPECT_FALSE(Facade()->HasNoAds());
    EXPECT_TRUE(Facade()->HasBought("pack"));

    // The edit is made on the registered command object, so it lasts for the next run. The value
    // is the product's name, "pack", and the log shows its bundle id, "pack.id".
    ASSERT_TRUE(DebugConsole::Find(ConsumeProduct::kPath)->SetVariable("bundleOrNoAds", "pack"));
    ClearLog();
    DebugConsole::Run(ConsumeProduct::kPath);
    EXPECT_THAT(IapInfo(), ElementsAre("Execute command : consumming pack", "Consuming pack.id/pack.id"));
    EXPECT_FALSE(Facade()->HasBought("pack"));
}

TEST_F(PurchaseCommandsTest, ConsumeProductIDNeedsTheOlderManagerStarted) {
    DebugConsole::Run(ConsumeProductID::kPath);
    // No id has been edited yet, so the first line ends after the space. The refusal comes under
    // the "iap" tag, unlike the facade's, which is an untagged line of the engine.
    EXPECT_THAT(IapInfo(), ElementsAre("Execute command : consumming ", "Consume fail : IAP Not Initialize"));
    EXPECT_THAT(EngineInfo(), IsEmpty());

    StartOldManager();
    // Takes a bundle id, where ConsumeProduct above was given a product name.
    DebugConsole::Find(ConsumeProductID::kPath)->SetVariable("productID", "pack.id");
    ClearLog();
    DebugConsole::Run(ConsumeProductID::kPath);
    EXPECT_THAT(IapInfo(), ElementsAre("Execute command : consumming pack.id", "Consuming pack.id/pack.id"));
    // The log lines only tell what the manager announced; the recorded call shows that the
    // consumption reached the store.
    EXPECT_THAT(StorePurchasing::Calls(), testing::Contains("FinishAdditionalTransaction"));
}

TEST_F(PurchaseCommandsTest, ConsumeAllProductsInConfigBeforeAndAfterTheOlderManagerStarted) {
    DebugConsole::Run(ConsumeAllProductsInConfig::kPath);
    // The heading is logged whether or not the manager is started, so it says nothing about
    // success; the tagged lines do.
    EXPECT_THAT(EngineInfo(), ElementsAre("=== Old IAPManager consume ==="));
    EXPECT_THAT(IapInfo(), ElementsAre("Consume failed: IAP not initialized"));

    StartOldManager();
    ClearLog();
    DebugConsole::Run(ConsumeAllProductsInConfig::kPath);
    EXPECT_THAT(EngineInfo(), ElementsAre("=== Old IAPManager consume ==="));
    // Each product gives a pair of lines, the manager's and then the command's. The command names
    // no ads in words and the other products by their bundle ids.
    EXPECT_THAT(IapInfo(), ElementsAre("Consuming noads.id/noads.id", "Consume No Ads",
                                       "Consuming iapconso.id/iapconso.id", "Consume iapconso.id",
                                       "Consuming pack.id/pack.id", "Consume pack.id"));
}

} // namespace
} // namespace SamplesTests
