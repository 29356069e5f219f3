/*
 * Checks how the owned quantity of a shop product changes when units are added, removed or set,
 * and what is paid when its category allows only one. The table test prepares a wallet and a
 * product, makes one call, then compares the quantity, the wallet, the returned offer and the log.
 * Results are examined at once, without waiting, so the calls must settle before they return. The
 * last two tests cover sums that do not fit 32 bits, which must be refused without changing
 * anything.
 */
#include "foundation/errors/OverflowError.h"
#include "shop/catalogue/OfferedProduct.h"
#include "shop/catalogue/ShopCategory.h"
#include "shop/catalogue/ShopProduct.h"
#include "shop/money/Transaction.h"
#include "tests/shop/catalogue/CatalogueSupport.h"
#include "tests/shop/support/ShopFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using namespace Vorbex::Services::MetaGame::Shop;
using BackendTests::ErrorMessage;
using LEVELS = ShopProduct::LEVELS;

class ShopProductQuantityTest : public ShopTests::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // The compensation message checked below is an info line, so the shop's info lines must be
        // on.
        EnableInfoLines(LogSource::Shop);
    }

    // A product named "Ring" of `level`, owned `owned` times, in a category that allows several or not.
    static std::shared_ptr<ShopProduct> Owned(std::int32_t owned, bool multiOwnership, LEVELS level,
                                              std::shared_ptr<ShopCategory>& category) {
        // The category is handed back through the parameter because the product's link to it is
        // weak. If only this function held it, the category and its ownership rule would be gone
        // on return.
        category = std::make_shared<ShopCategory>();
        category->CategoryId = "rings";
        category->MultiOwnership = multiOwnership;
        auto product = std::make_shared<ShopProduct>();
        product->Init(ShopTests::Object(R"({"category_id": "rings", "product_id": "r1", "name": "Ring"})"), category);
        // Level and quantity are set after Init, so that reading the text cannot overwrite them.
        product->Level = level;
        product->Quantity = owned;
        return product;
    }
};

TEST_F(ShopProductQuantityTest, GrantsFollowTheOwnershipRuleOrPayInstead) {
    enum class Op { Add, Set };
    // Each unit is worth 10 SILVER, 50 GOLD, 300 EPIC or 1000 LEGENDARY. Where one is allowed, an
    // Add that would end above one leaves the quantity alone and pays for the whole request:
    // owning 1 GOLD and adding 2 pays 2 x 50 = 100. A Set stops at one and pays for the rest:
    // setting 3 SILVER pays 2 x 10 = 20. With currency NONE the same limits hold, but nothing is
    // paid.
    const struct {
        const char* name;
        std::int32_t owned;
        Op op;
        // For Add this is the change, which may be negative; for Set it is the wanted total.
        std::int32_t request;
        bool multi;
        CURRENCY currency;
        LEVELS level;
        std::int32_t balance; // of the currency, before
        // When set, the call must be rejected with this text, and the offer columns of the row are
        // not looked at.
        std::optional<std::string> error;
        std::int32_t quantity;      // afterwards
        // The offer repeats the request, not the units gained: "two more in soft" offers 2 while
        // the quantity stays 1.
        std::int32_t offered;       // the offered quantity
        // Left empty when the offer must carry no transaction at all.
        std::optional<std::int32_t> transaction;
        std::int32_t earned;
    } cases[] = {
        {"first one", 0, Op::Add, 1, false, CURRENCY::COINS, LEVELS::SILVER, 0, {}, 1, 1, {}, 0},
        {"second silver", 1, Op::Add, 1, false, CURRENCY::COINS, LEVELS::SILVER, 0, {}, 1, 1, 10, 10},
        {"second gold", 1, Op::Add, 1, false, CURRENCY::COINS, LEVELS::GOLD, 0, {}, 1, 1, 50, 50},
        {"second epic", 1, Op::Add, 1, false, CURRENCY::COINS, LEVELS::EPIC, 0, {}, 1, 1, 300, 300},
        {"second legendary", 1, Op::Add, 1, false, CURRENCY::COINS, LEVELS::LEGENDARY, 0, {}, 1, 1, 1000, 1000},
        {"two more in soft", 1, Op::Add, 2, false, CURRENCY::SOFT, LEVELS::GOLD, 5, {}, 1, 2, 100, 100},
        {"second without money", 1, Op::Add, 1, false, CURRENCY::NONE, LEVELS::EPIC, 0, {}, 1, 1, {}, 0},
        {"second where several", 1, Op::Add, 1, true, CURRENCY::COINS, LEVELS::EPIC, 0, {}, 2, 1, {}, 0},
        {"below zero", 1, Op::Add, -2, false, CURRENCY::COINS, LEVELS::SILVER, 0,
         "Quantity value can not be less than 0", 1, 0, {}, 0},
        {"removal back to one", 2, Op::Add, -1, false, CURRENCY::COINS, LEVELS::SILVER, 0, {}, 1, -1, {}, 0},
        // owned three times where once is allowed: the refused removal pays negative units
        {"removal refused", 3, Op::Add, -1, false, CURRENCY::COINS, LEVELS::SILVER, 100, {}, 3, -1, -10, -10},
        {"removal beyond the balance", 3, Op::Add, -1, false, CURRENCY::COINS, LEVELS::GOLD, 20,
         "You don't have enough COINS", 3, 0, {}, 0},
        {"set three once-only", 1, Op::Set, 3, false, CURRENCY::COINS, LEVELS::SILVER, 0, {}, 1, 3, 20, 20},
        {"set three without money", 0, Op::Set, 3, false, CURRENCY::NONE, LEVELS::SILVER, 0, {}, 1, 3, {}, 0},
        {"set three where several", 1, Op::Set, 3, true, CURRENCY::COINS, LEVELS::SILVER, 0, {}, 3, 3, {}, 0},
        {"set zero", 5, Op::Set, 0, false, CURRENCY::COINS, LEVELS::EPIC, 0, {}, 0, 0, {}, 0},
        {"set one", 3, Op::Set, 1, false, CURRENCY::COINS, LEVELS::EPIC, 0, {}, 1, 1, {}, 0},
        {"set below zero", 1, Op::Set, -1, false, CURRENCY::COINS, LEVELS::SILVER, 0,
         "Quantity value can not be less than 0", 1, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // NONE has no wallet of its own, so such rows watch the COINS balance, which must not
        // move.
        StartWith(c.currency == CURRENCY::NONE ? CURRENCY::COINS : c.currency, c.balance);
        const CURRENCY wallet = c.currency == CURRENCY::NONE ? CURRENCY::COINS : c.currency;
        log->Clear();
        std::shared_ptr<ShopCategory> category;
        const auto product = Owned(c.owned, c.multi, c.level, category);

        const auto result = c.op == Op::Add ? product->TryAddQuantity(c.request, c.currency)
                                            : product->TrySetQuantity(c.request, c.currency);
        ASSERT_FALSE(result.IsPending());
        EXPECT_EQ(product->Quantity, c.quantity);
        // Checked before the error branch, so a rejected call must also leave the wallet as it
        // was. For "removal beyond the balance" 50 would be due from 20, and the 20 stays.
        EXPECT_EQ(Balance(wallet) - c.balance, c.earned);
        if (c.error) {
            ASSERT_TRUE(result.IsRejected());
            EXPECT_EQ(ErrorMessage(result), *c.error);
            // A rejected result has no offer to examine.
            continue;
        }
        ASSERT_TRUE(result.IsResolved()) << ErrorMessage(result);
        const auto offered = result.Value();
        EXPECT_EQ(offered->CategoryId, "rings");
        EXPECT_EQ(offered->ProductId, "r1");
        EXPECT_EQ(offered->Quantity, c.offered);
        EXPECT_EQ(offered->HasMoneyCompensation(), c.transaction.has_value());
        const std::string line = "Offer financial compensation of " + std::to_string(c.earned) + " " +
                                 ToString(c.currency) + " for shopProduct : Ring";
        // The line must be missing when there is no transaction, so a grant without compensation
        // may not announce a payment of 0.
        EXPECT_EQ(log->HasLine(Engine::LogType::Log, line), c.transaction.has_value());
        if (c.transaction) {
            EXPECT_EQ(offered->Transaction->Amount, *c.transaction);
            EXPECT_EQ(offered->Transaction->Currency, c.currency);
            // The transaction does not carry the wallet's new balance: "two more in soft" ends at
            // 5 + 100 = 105, yet this stays 0.
            EXPECT_EQ(offered->Transaction->Balance, 0);
            EXPECT_EQ(offered->Transaction->TransactionSource, TransactionSource::NONE);
        }
    }
}

TEST_F(ShopProductQuantityTest, TheOwnershipCheckAndTheQuantityForms) {
    std::shared_ptr<ShopCategory> category;
    const auto product = Owned(1, false, LEVELS::SILVER, category);
    // The argument is a change to the owned 1. Ending at 1 is allowed and ending at 2 is answered
    // with false, but ending at -1 is an error, so callers have to handle a refusal and a
    // rejection separately.
    EXPECT_TRUE(product->CheckAuthorizedToAddQuantity(0).Value());
    EXPECT_FALSE(product->CheckAuthorizedToAddQuantity(1).Value());
    EXPECT_EQ(ErrorMessage(product->CheckAuthorizedToAddQuantity(-2)), "Quantity value can not be less than 0");
    // The rule is read from the category at each call, so switching the flag changes the answer
    // for the same product.
    category->MultiOwnership = true;
    EXPECT_TRUE(product->CheckAuthorizedToAddQuantity(1).Value());

    // These forms resolve to the quantity after the call: 1 + 2 = 3, then 7. Once several are no
    // longer allowed, asking for 4 gives 1.
    EXPECT_EQ(product->AddQuantity(2, CURRENCY::COINS).Value(), 3);
    EXPECT_EQ(product->SetQuantity(7, CURRENCY::COINS).Value(), 7);
    category->MultiOwnership = false;
    EXPECT_EQ(product->SetQuantity(4, CURRENCY::NONE).Value(), 1);
}

// 3,000,000 LEGENDARY units are 3,000,000,000 coins: beyond 32 bits, the product used to wrap to a debit.
TEST_F(ShopProductQuantityTest, ACompensationBeyondThirtyTwoBitsIsRefusedWithNothingEarned) {
    // The smaller case pays 2,000,000 x 1000 = 2,000,000,000, just under the 32-bit limit of
    // 2,147,483,647, so large payments that fit must still go through.
    const struct {
        std::int32_t units;
        bool refused;
    } cases[] = {{2'000'000, false}, {3'000'000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        StartWith(CURRENCY::COINS, 0);
        std::shared_ptr<ShopCategory> category;
        const auto product = Owned(1, false, LEVELS::LEGENDARY, category);
        const auto result = product->TryAddQuantity(c.units, CURRENCY::COINS);
        // The quantity stays at one in both cases: extra units are either paid for or refused, and
        // are not added.
        EXPECT_EQ(product->Quantity, 1);
        if (c.refused) {
            ASSERT_TRUE(result.IsRejected());
            // The error is held as an exception pointer; throwing it again is how its type can be
            // checked.
            EXPECT_THROW(std::rethrow_exception(result.Error()), OverflowError);
            EXPECT_EQ(Balance(CURRENCY::COINS), 0);
        } else {
            ASSERT_TRUE(result.IsResolved());
            EXPECT_EQ(Balance(CURRENCY::COINS), 2'000'000'000);
            EXPECT_EQ(result.Value()->Transaction->Amount, 2'000'000'000);
        }
    }
}

TEST_F(ShopProductQuantityTest, AQuantityBeyondThirtyTwoBitsIsRefused) {
    std::shared_ptr<ShopCategory> category;
    // Several units are allowed here, so the ownership rule cannot be what refuses the call. The
    // sum, 4,000,000,000, is what goes beyond the limit.
    const auto product = Owned(2'000'000'000, true, LEVELS::SILVER, category);
    const auto result = product->TryAddQuantity(2'000'000'000, CURRENCY::NONE);
    ASSERT_TRUE(result.IsRejected());
    EXPECT_THROW(std::rethrow_exception(result.Error()), OverflowError);
    // The old quantity must remain, neither wrapped to a negative number nor cut to the largest
    // value.
    EXPECT_EQ(product->Quantity, 2'000'000'000);
}

} // namespace
