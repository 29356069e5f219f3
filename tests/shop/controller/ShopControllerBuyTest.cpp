/*
 * Drives purchases through ShopController::Buy and BuyUnique, paid from the wallet or through the
 * store, and checks what each leaves behind: the balance, the owned quantity in memory and in
 * storage, the logged events and the backend requests. One table of wallet purchases feeds both
 * methods, and each of its rows starts on a rebuilt fixture. Buy with a wallet settles inside the
 * call whatever the backend says, while BuyUnique waits for the backend's answer and fails with
 * it. The last two tests make the purchase in a child process that gets killed, then read the
 * surviving state back from the shared preferences file.
 */
#include "tests/shop/controller/ControllerFixture.h"
#include "tests/support/KilledChild.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace {

using ShopTests::ControllerFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using CURRENCY = Vorbex::Services::MetaGame::Shop::CURRENCY;
using PurchaseFailureReason = Platform::Purchasing::PurchaseFailureReason;


// One row serves both wallet tests. Buy is checked against every field; BuyUnique ends with the
// starting balance and quantity, so it ignores quantityAfter and reads walletAfter only to tell a
// free purchase from a paid one.
struct WalletPurchase {
    const char* name;
    CURRENCY currency;
    std::int32_t balance;
    std::int32_t quantity;
    const char* category;
    const char* product;
    // "" when it goes through.
    const char* error;
    // The balance once Buy is done. It equals the starting balance when the purchase is refused
    // and also when the price is 0, so an unchanged balance alone does not mean a refusal.
    std::int32_t walletAfter;
    // The total owned afterwards, not the units bought: the tiara row buys one and still ends at
    // 1.
    std::int32_t quantityAfter;
    const char* request; // the buy request's parameters, "" for none
};

// The expected balances follow from the unit prices: three rubies at 10 coins take 100 down to 70,
// one ruby at 2 premium takes 5 down to 3, and the tiara at 30 coins takes 50 down to 20. With 20
// coins, three rubies (30) are out of reach. The table is a function-local static, so it is built
// on the first call and the references the loops hold stay valid.
const std::vector<WalletPurchase>& WalletPurchases() {
    static const std::vector<WalletPurchase> cases = {
        {"three units debit three prices once", CURRENCY::COINS, 100, 3, "gems", "ruby", "", 70, 3,
         R"({"category_id":"gems","product_id":"ruby","quantity":3,"currency":"coins"})"},
        {"premium, lower-case name", CURRENCY::PREMIUM, 5, 1, "gems", "ruby", "", 3, 1,
         R"({"category_id":"gems","product_id":"ruby","quantity":1,"currency":"premium"})"},
        {"too little money", CURRENCY::COINS, 20, 3, "gems", "ruby", "You don't have enough COINS", 20, 0, ""},
        {"a currency without a price costs 0", CURRENCY::SOFT, 0, 1, "gems", "ruby", "", 0, 1,
         R"({"category_id":"gems","product_id":"ruby","quantity":1,"currency":"soft"})"},
        {"a once-only product bought again", CURRENCY::COINS, 50, 1, "crowns", "tiara", "", 20, 1,
         R"({"category_id":"crowns","product_id":"tiara","quantity":1,"currency":"coins"})"},
    };
    return cases;
}

// GoogleTest sets the fixture up once per test, but these tests loop over many cases, so the reset
// between cases has to be done by hand.
class ShopControllerBuyTest : public ControllerFixture {
protected:
    // A fresh run with the case's balance: the product's owned quantity before, and the wallet events to come.
    std::pair<int, std::shared_ptr<WalletEvents>> Arrange(const WalletPurchase& c) {
        // GoogleTest has already run SetUp when the body starts, so the current environment is
        // closed before another is opened. The one left by the last row is closed by GoogleTest's
        // own TearDown.
        TearDown();
        SetUp();
        StartWith(c.currency, c.balance);
        // The quantity is copied out as a number because the purchase changes the product object
        // itself. Recording starts after StartWith, so setting the opening balance is not counted
        // among the events; the exact event counts in the tests depend on that.
        return {Product(c.category, c.product)->Quantity, RecordWalletEvents()};
    }
};

// Each row runs Buy and takes the success or the refusal branch according to whether an error text
// is expected. An ASSERT that fails leaves the whole test, so the rows after it do not run.
TEST_F(ShopControllerBuyTest, BuyWithAWallet) {
    for (const auto& c : WalletPurchases()) {
        SCOPED_TRACE(c.name);
        const auto [quantityBefore, events] = Arrange(c);
        auto bought = ShopController::Buy(Product(c.category, c.product), c.currency, c.quantity);
        // Resolved before any answer of the backend.
        ASSERT_FALSE(bought.IsPending());
        EXPECT_EQ(Error(bought), c.error);
        EXPECT_EQ(Balance(c.currency), c.walletAfter);
        EXPECT_EQ(Product(c.category, c.product)->Quantity, c.quantityAfter);
        const std::string item = c.product;
        if (std::string(c.error).empty()) {
            // This compares pointers: Buy has to hand back the catalogue's own product object, not
            // an equal copy.
            EXPECT_EQ(bought.Value(), Product(c.category, c.product));
            EXPECT_EQ(StoredQuantity(c.category, c.product), c.quantityAfter);
            EXPECT_THAT(Events(), ElementsAre("try buy " + item, "buy " + item));
            // One debit, with the wallet's event, and no money request.
            EXPECT_EQ(events->seen.size(), 1u);
            const Load* request = LastLoad("/shop/product/buy");
            // LastLoad gives a null pointer when the route was not requested, so this must stop
            // the test before the request is dereferenced.
            ASSERT_NE(request, nullptr);
            EXPECT_EQ(request->parameters, c.request);
            EXPECT_EQ(request->call.dataKey, "products");
            EXPECT_TRUE(request->call.poolRequest);
            EXPECT_EQ(request->call.kind, ShopLoaderCall::Kind::List);
        } else {
            EXPECT_EQ(StoredQuantity(c.category, c.product), quantityBefore);
            EXPECT_THAT(Events(), ElementsAre("try buy " + item, "error buy " + item + ": " + c.error));
            // The unchanged balance would also fit a debit followed by a credit. The empty event
            // list shows that the refusal comes before the wallet is touched.
            EXPECT_TRUE(events->seen.empty());
            EXPECT_THAT(ShopRequests(), IsEmpty());
        }
        EXPECT_EQ(LastLoad("/money_transaction/pay"), nullptr);
    }
}

// The backend refuses the request here: what was paid comes back and nothing is added.
TEST_F(ShopControllerBuyTest, BuyUniqueWithAWallet) {
    for (const auto& c : WalletPurchases()) {
        SCOPED_TRACE(c.name);
        const auto [quantityBefore, events] = Arrange(c);
        auto bought = ShopController::BuyUnique(Product(c.category, c.product), c.currency, c.quantity);
        ASSERT_FALSE(bought.IsPending());
        const std::string item = c.product;
        // These three checks hold for both outcomes: a refused purchase never took the money, and
        // a purchase whose request fails gets it back.
        EXPECT_EQ(Balance(c.currency), c.balance);
        EXPECT_EQ(Product(c.category, c.product)->Quantity, quantityBefore);
        EXPECT_EQ(StoredQuantity(c.category, c.product), quantityBefore);
        if (std::string(c.error).empty()) {
            EXPECT_EQ(Error(bought), "OFFLINE SELECTED");
            // "buy" is logged before the backend's answer is known, so a listener sees it even for
            // a purchase that then ends in an error.
            EXPECT_THAT(Events(), ElementsAre("try buy " + item, "buy " + item, "error buy " + item + ": OFFLINE SELECTED"));
            const Load* request = LastLoad("/shop/product/buy");
            ASSERT_NE(request, nullptr);
            EXPECT_EQ(request->parameters, c.request);
            // Unlike Buy, whose request is pooled, BuyUnique sends one whose failure decides its
            // own result.
            EXPECT_FALSE(request->call.poolRequest);
            // Debited, then credited back (a free purchase moves nothing).
            EXPECT_EQ(events->seen.size(), c.walletAfter == c.balance ? 1u : 2u);
        } else {
            EXPECT_EQ(Error(bought), c.error);
            EXPECT_THAT(Events(), ElementsAre("try buy " + item, "error buy " + item + ": " + c.error));
            EXPECT_THAT(ShopRequests(), IsEmpty());
        }
    }
}

// The ways the scripted store can end a purchase. The two failures are told apart because they
// give different errors: a cancellation reports the reason's name, a duplicate a sentence that
// names the product.
enum class StoreAnswer { Complete, Cancelled, Duplicate };

// A store purchase stays pending until the store answers, so the order matters here: start it, see
// that it is pending and known to the store, script the answer, run the promise, then read the
// result.
TEST_F(ShopControllerBuyTest, BuyWithTheStore) {
    struct Case {
        StoreAnswer answer;
        const char* error;
        std::int32_t quantityAfter;
    };
    const Case cases[] = {
        {StoreAnswer::Complete, "", 1},
        {StoreAnswer::Cancelled, "UserCancelled", 0},
        {StoreAnswer::Duplicate, "The store did not complete the purchase of ruby", 0},
    };
    for (const auto& c : cases) {
        // A scoped enum has no stream output of its own, so the trace shows its number: 0 for
        // Complete, 1 for Cancelled, 2 for Duplicate.
        SCOPED_TRACE(static_cast<int>(c.answer));
        TearDown();
        SetUp();
        // The coins are there to show that a store purchase leaves the wallet alone: the balance
        // must still be 100 after each answer.
        StartWith(CURRENCY::COINS, 100);
        auto bought = ShopController::Buy(Product("gems", "ruby"), CURRENCY::IAP, 1);
        EXPECT_TRUE(bought.IsPending());
        EXPECT_THAT(StorePurchasing::PurchasesStarted(), ElementsAre("ruby"));
        switch (c.answer) {
        case StoreAnswer::Complete: StorePurchasing::CompletePurchase("ruby"); break;
        case StoreAnswer::Cancelled: StorePurchasing::FailPurchase("ruby", PurchaseFailureReason::UserCancelled); break;
        case StoreAnswer::Duplicate:
            StorePurchasing::FailPurchase("ruby", PurchaseFailureReason::DuplicateTransaction);
            break;
        }
        Run(bought);
        EXPECT_EQ(Error(bought), c.error);
        EXPECT_EQ(Product("gems", "ruby")->Quantity, c.quantityAfter);
        EXPECT_EQ(Balance(CURRENCY::COINS), 100);
        // The store purchase is the whole payment: no shop request.
        EXPECT_THAT(ShopRequests(), IsEmpty());
        if (c.quantityAfter) {
            EXPECT_EQ(StoredQuantity("gems", "ruby"), 1);
            EXPECT_THAT(Events(), ElementsAre("try buy ruby", "buy ruby"));
        } else {
            EXPECT_EQ(StoredQuantity("gems", "ruby"), 0);
            EXPECT_THAT(Events(), ElementsAre("try buy ruby", std::string("error buy ruby: ") + c.error));
        }
    }
}

// The wallet variant undoes a purchase when the request fails; this one keeps it. The store has
// already been paid, so the two units stay granted and stored although the promise is rejected. A
// caller must therefore not read the error as "nothing was received".
TEST_F(ShopControllerBuyTest, BuyUniqueWithTheStoreGrantsLocallyWhenTheRequestFails) {
    auto bought = ShopController::BuyUnique(Product("gems", "ruby"), CURRENCY::IAP, 2);
    StorePurchasing::CompletePurchase("ruby");
    Run(bought);
    EXPECT_EQ(Error(bought), "OFFLINE SELECTED");
    EXPECT_EQ(Product("gems", "ruby")->Quantity, 2);
    EXPECT_EQ(StoredQuantity("gems", "ruby"), 2);
    EXPECT_THAT(ShopRequests(),
                ElementsAre(R"(/shop/product/buy {"category_id":"gems","product_id":"ruby","quantity":2,"currency":"iap"})"));
    EXPECT_THAT(Events(), ElementsAre("try buy ruby", "buy ruby", "error buy ruby: OFFLINE SELECTED"));
}

// Nothing is paid, and the store is not asked, before the catalogue and the product are had.
TEST_F(ShopControllerBuyTest, NothingIsPaidWithoutTheCatalogueOrTheProduct) {
    for (const CURRENCY currency : {CURRENCY::COINS, CURRENCY::IAP}) {
        for (const bool catalogueMissing : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(currency)) + (catalogueMissing ? " catalogue" : " product"));
            TearDown();
            SetUp();
            // The product is built by hand because the catalogue cannot supply it: in one case the
            // catalogue is gone, in the other it has no "ghost".
            auto product = std::make_shared<ShopProduct>();
            product->CategoryId = "gems";
            product->ProductId = catalogueMissing ? "ruby" : "ghost";
            // The prices are borrowed from the real ruby, which has to happen while the catalogue
            // can still be read, so before it is deleted.
            product->Prices = Product("gems", "ruby")->Prices;
            if (catalogueMissing) {
                // Both steps are needed: the stored catalogue is deleted and the cache is reset,
                // so that neither can supply it to Buy.
                Engine::Preferences::DeleteKey(Key(false));
                DataCache::ResetForTests();
            }
            // The balance is set after the cache reset, so the reset cannot disturb it.
            StartWith(CURRENCY::COINS, 100);

            auto bought = ShopController::Buy(product, currency, 1);
            Run(bought);
            EXPECT_TRUE(bought.IsRejected());
            EXPECT_EQ(Balance(CURRENCY::COINS), 100);
            EXPECT_THAT(StorePurchasing::PurchasesStarted(), IsEmpty());
            EXPECT_THAT(ShopRequests(), IsEmpty());
            const auto events = Events();
            ASSERT_EQ(events.size(), 2u);
            // rfind with position 0 matches only at the start, so this is a prefix test. The rest
            // of the message is left open because the causes differ, and it is printed when the
            // check fails.
            EXPECT_EQ(events[1].rfind("error buy " + *product->ProductId + ": ", 0), 0u) << events[1];
        }
    }
}

// The bounds are taken at their extremes. The smallest 32-bit value has no positive counterpart,
// so negating it would overflow, and 2147483647 times 2 is 4294967294, which does not fit in 32
// bits. Both ways of buying must refuse before the balance changes.
TEST_F(ShopControllerBuyTest, PricesThatWouldPayTheBuyerOrOverflowAreRefusedBeforePaying) {
    struct Case {
        std::int32_t price;
        std::int32_t quantity;
        const char* error;
    };
    const Case cases[] = {
        {-5, 1, "A product cannot be bought at a negative price. (Parameter 'price')"},
        {std::numeric_limits<std::int32_t>::min(), 1, "A product cannot be bought at a negative price. (Parameter 'price')"},
        {std::numeric_limits<std::int32_t>::max(), 2, "Value was either too large or too small for the target type."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        for (const bool unique : {false, true}) {
            TearDown();
            SetUp();
            StartWith(CURRENCY::COINS, 100);
            auto ruby = Product("gems", "ruby");
            // Replaces the coin price on the catalogue's own ruby; a plain insert would leave the
            // existing price in place. It has to follow SetUp, which builds the catalogue anew for
            // each round.
            ruby->Prices->Prices.insert_or_assign(
                CURRENCY::COINS, Vorbex::Services::MetaGame::Shop::ShopProductPrice(c.price, CURRENCY::COINS));
            const std::string error = unique ? Error(ShopController::BuyUnique(ruby, CURRENCY::COINS, c.quantity))
                                             : Error(ShopController::Buy(ruby, CURRENCY::COINS, c.quantity));
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(Balance(CURRENCY::COINS), 100);
            EXPECT_EQ(ruby->Quantity, 0);
            EXPECT_THAT(Events(), ElementsAre("try buy ruby", std::string("error buy ruby: ") + c.error));
        }
    }
}

// Units that cannot be added (the owned quantity would leave 32 bits) after the debit: the debit comes back.
TEST_F(ShopControllerBuyTest, AGrantThatFailsAfterTheDebitCreditsItBack) {
    StartWith(CURRENCY::COINS, 100);
    auto ruby = Product("gems", "ruby");
    // One more unit would make 2147483648, which does not fit, so the payment succeeds and the
    // grant is what fails.
    ruby->Quantity = std::numeric_limits<std::int32_t>::max();
    const auto events = RecordWalletEvents();
    auto bought = ShopController::Buy(ruby, CURRENCY::COINS, 1);
    EXPECT_EQ(Error(bought), "Value was either too large or too small for the target type.");
    EXPECT_EQ(Balance(CURRENCY::COINS), 100);
    EXPECT_EQ(ruby->Quantity, std::numeric_limits<std::int32_t>::max());
    ASSERT_EQ(events->seen.size(), 2u);
    // The first event carries the balance after the debit, 100 - 10 = 90, which proves that money
    // really left the wallet before the second event brought it back.
    EXPECT_EQ(events->seen[0].second, 90);
    EXPECT_THAT(ShopRequests(), IsEmpty());
    EXPECT_THAT(Events(), ElementsAre("try buy ruby", "buy ruby",
                                      "error buy ruby: Value was either too large or too small for the target type."));
}

TEST_F(ShopControllerBuyTest, KilledWhileTheCatalogueLoadsNothingIsPaidOrGranted) {
    // The path is taken in the parent, so the child and the later checks work on the same file.
    const std::string file = File().string();
    Engine::Testing::RunInKilledChild([&] {
        Engine::Preferences::OpenFile(file);
        StartWith(CURRENCY::COINS, 100);
        // No stored catalogue: the packaged one comes on a later frame.
        Package(std::string("[") + ShopTests::kShopCatalogue + "]");
        auto product = std::make_shared<ShopProduct>();
        product->CategoryId = "gems";
        product->ProductId = "ruby";
        product->Prices = std::make_shared<Vorbex::Services::MetaGame::Shop::ShopProductPrices>(
            Vorbex::Libs::JSON::JSON::Parse(R"({"coins": 10})")->AsObject());
        auto bought = ShopController::Buy(product, CURRENCY::COINS, 1);
        // A failed GoogleTest check inside a child process would not reach the parent's results,
        // so the child reports a wrong state through its exit code. _exit also skips the exit
        // handlers and static destructors.
        if (!bought.IsPending()) ::_exit(5);
    });
    // The parent opens the child's file and restarts, so what it reads is what reached storage and
    // not what the child held in memory.
    UseFile();
    Restart();
    EXPECT_EQ(Balance(CURRENCY::COINS), 100);
    EXPECT_FALSE(Engine::Preferences::HasKey(Key(false)));
}

TEST_F(ShopControllerBuyTest, KilledRightAfterBuyResolvesKeepsTheDebitAndTheUnits) {
    const std::string file = File().string();
    Engine::Testing::RunInKilledChild([&] {
        Engine::Preferences::OpenFile(file);
        Cache(false, ShopTests::kShopCatalogue);
        StartWith(CURRENCY::COINS, 100);
        // There is no Run and no explicit save between the purchase and the kill. The debit of 2 x
        // 10 coins and the two units must both be in the file by the time Buy returns, which gives
        // the 80 coins and quantity 2 read back in the parent.
        if (!ShopController::Buy(Product("gems", "ruby"), CURRENCY::COINS, 2).IsResolved()) ::_exit(5);
    });
    UseFile();
    Restart();
    EXPECT_EQ(Balance(CURRENCY::COINS), 80);
    EXPECT_EQ(Product("gems", "ruby")->Quantity, 2);
}

} // namespace
