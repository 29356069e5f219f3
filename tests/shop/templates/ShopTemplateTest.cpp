/*
 * Opens the shop screen and checks its shelves, products and purchase buttons against the
 * catalogue, then buys through a button and follows the money to the wallet. SetUp only registers
 * the scene; a test calls Open itself, once its wallet and icons are ready. From the component
 * that Open returns, Shelves, Products and Buttons each go one level down, in child order, so an
 * index into their results is a position on the screen.
 */
#include "engine/math/Color.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shop/templates/CustomPurchaseButtonComponent.h"
#include "shop/templates/CustomShopProductComponent.h"
#include "shop/templates/CustomShopShelfComponent.h"
#include "shop/templates/CustomShopShelvesComponent.h"
#include "shop/templates/ShopTemplateScene.h"
#include "tests/shop/scene/SceneFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vorbex::Template::Shop::CustomPurchaseButtonComponent;
using Vorbex::Template::Shop::CustomShopProductComponent;
using Vorbex::Template::Shop::CustomShopShelfComponent;
using Vorbex::Template::Shop::CustomShopShelvesComponent;
using Vorbex::Template::Shop::ShopTemplateScene;

class ShopTemplateTest : public ShopTests::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ShopTemplateScene::Register();
    }

    // Kept out of SetUp so that a test can prepare what the screen meets while it loads, such as a
    // packaged icon. The frames are stepped before the search, so the shelves can be read as soon
    // as this returns.
    Ref<CustomShopShelvesComponent> Open() {
        Engine::SceneManager::LoadScene(ShopTemplateScene::kName);
        Frames();
        return Engine::Object::FindObjectOfType<CustomShopShelvesComponent>();
    }
    static std::vector<Ref<CustomShopShelfComponent>> Shelves(const Ref<CustomShopShelvesComponent>& shop) {
        std::vector<Ref<CustomShopShelfComponent>> shelves;
        for (const auto& child : Children(shop->ShelvesContainer))
            shelves.push_back(child->GetComponent<CustomShopShelfComponent>());
        return shelves;
    }
    static std::vector<Ref<CustomShopProductComponent>> Products(const Ref<CustomShopShelfComponent>& shelf) {
        std::vector<Ref<CustomShopProductComponent>> products;
        for (const auto& child : Children(shelf->ProductsContainer))
            products.push_back(child->GetComponent<CustomShopProductComponent>());
        return products;
    }
    static std::vector<Ref<CustomPurchaseButtonComponent>> Buttons(const Ref<CustomShopProductComponent>& product) {
        std::vector<Ref<CustomPurchaseButtonComponent>> buttons;
        for (const auto& child : Children(product->PurchaseButtonsContainer))
            buttons.push_back(child->GetComponent<CustomPurchaseButtonComponent>());
        return buttons;
    }
};

TEST_F(ShopTemplateTest, BuyableCategoriesAndProductsSortedWithOneColouredButtonPerPrice) {
    const auto shop = Open();
    const auto shelves = Shelves(shop);
    // Fatal, because the lines below index the shelves and the loop uses the same index into the
    // two rows of the expected table.
    ASSERT_EQ(shelves.size(), 2u);
    EXPECT_EQ(shelves[0]->CategoryId, "gems");
    EXPECT_EQ(shelves[0]->CategoryNameView->GetText(), "Gems");
    EXPECT_EQ(shelves[1]->CategoryId, "maps");

    struct Price {
        CURRENCY currency;
        std::string amount;
        Engine::Color colour;
    };
    // Inside this test the name hides the fixture's Shown() helper, so visibility cannot be
    // checked here by a plain call to it.
    struct Shown {
        std::string title;
        std::vector<Price> prices;
    };
    // Pearl is not for sale; ruby (GOLD) sorts before the SILVER ones; opal's premium price is 0.
    const std::vector<std::vector<Shown>> expected = {
        {{"ruby",
          {{CURRENCY::PREMIUM, "2", Engine::Color::Magenta()}, {CURRENCY::COINS, "10", Engine::Color::Yellow()}}},
         {"beryl", {{CURRENCY::SOFT, "3", Engine::Color::Green()}}},
         {"opal", {{CURRENCY::COINS, "5", Engine::Color::Yellow()}}}},
        {{"atlas", {{CURRENCY::COINS, "7", Engine::Color::Yellow()}}}},
    };
    for (std::size_t s = 0; s < shelves.size(); ++s) {
        const auto products = Products(shelves[s]);
        ASSERT_EQ(products.size(), expected[s].size()) << shelves[s]->CategoryId;
        for (std::size_t p = 0; p < products.size(); ++p) {
            const Shown& shown = expected[s][p];
            SCOPED_TRACE(shown.title);
            EXPECT_EQ(products[p]->ProductTitle->GetText(), shown.title);
            const auto buttons = Buttons(products[p]);
            // Checked before the buttons are indexed. The count also proves that a price of 0
            // makes no button: opal has one button, for 5 coins, and none for premium.
            ASSERT_EQ(buttons.size(), shown.prices.size());
            for (std::size_t b = 0; b < buttons.size(); ++b) {
                EXPECT_EQ(buttons[b]->Currency, shown.prices[b].currency);
                // A button points back to the product's game object, not to its component, hence
                // the conversion.
                EXPECT_EQ(buttons[b]->Parent, Ref<GameObject>(products[p]->GetGameObject()));
                EXPECT_EQ(buttons[b]->AmountCurrencyComponent->CurrencyAmount->GetText(), shown.prices[b].amount);
                EXPECT_EQ(buttons[b]->GetComponent<Engine::Image>()->GetColor(), shown.prices[b].colour);
            }
        }
    }
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u);
}

TEST_F(ShopTemplateTest, APressBuysOneUnitAndANonBuyableCategoryIsRefused) {
    StartWith(CURRENCY::COINS, 100);
    const auto shop = Open();
    auto gems = Shelves(shop)[0];
    // The first product is ruby and its second button is the coins one, after premium. At a price
    // of 10, one press takes the 100 coins to 90. A change in the sorting of products or prices
    // moves these indexes.
    const auto coins = Buttons(Products(gems)[0])[1];
    ASSERT_TRUE(coins->GetComponent<Engine::Button>()->Press());
    EXPECT_EQ(Balance(CURRENCY::COINS), 90);
    EXPECT_EQ(Product("gems", "ruby")->Quantity, 1);

    // Fills the gems shelf again with a category that is not for sale. After a frame it has to be
    // empty, so the refusal must also clear away ruby, beryl and opal rather than just add
    // nothing.
    gems->Init("spells");
    Frames(1);
    EXPECT_THAT(Products(gems), IsEmpty());
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "This Category is not buyable"));
}

TEST_F(ShopTemplateTest, AnIconThatArrivesHidesThePlaceholder) {
    // Has to come before Open, since the products ask for their icons as the screen loads. The
    // name has neither the scheme nor the file ending that the address in the log line below
    // carries.
    PackageIcon("media.test/icons/opal");
    const auto gems = Shelves(Open())[0];
    const auto products = Products(gems);
    ASSERT_EQ(products.size(), 3u);
    // Opal is third in the sorted order. The sprite is checked as well as the visibility, as an
    // image could be shown with nothing in it.
    const auto& opal = products[2];
    EXPECT_TRUE(Shown(opal->ProductImage));
    EXPECT_TRUE(opal->ProductImage->GetSprite());
    EXPECT_FALSE(Shown(opal->ProductPlaceHolder));

    // The counterpart: ruby has no packaged icon, so its placeholder stays and the log tells that
    // the download was not allowed.
    const auto& ruby = products[0];
    EXPECT_FALSE(Shown(ruby->ProductImage));
    EXPECT_TRUE(Shown(ruby->ProductPlaceHolder));
    EXPECT_TRUE(
        log->HasLine(Engine::LogType::Log, "Not allowed to download distant image: https://media.test/icons/ruby.png"));
}

} // namespace
