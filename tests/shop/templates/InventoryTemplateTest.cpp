/*
 * Loads the inventory screen for each test and checks what the player would see: which shelves and
 * products appear, how they are marked, and what a click changes. SetUp registers and loads the
 * scene, then steps frames before it looks for the shelves component. The helpers walk from that
 * component through the shelf containers down to the products, so they read the live objects again
 * on each call. The tests compare those objects with the catalogue behind them, reached through
 * Product().
 */
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "shop/templates/CustomInventoryProductComponent.h"
#include "shop/templates/CustomInventoryShelfComponent.h"
#include "shop/templates/CustomInventoryShelvesComponent.h"
#include "shop/templates/InventoryTemplateScene.h"
#include "tests/shop/scene/SceneFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using Vorbex::Template::Inventory::CustomInventoryProductComponent;
using Vorbex::Template::Inventory::CustomInventoryShelfComponent;
using Vorbex::Template::Inventory::CustomInventoryShelvesComponent;
using Vorbex::Template::Inventory::InventoryTemplateScene;

class InventoryTemplateTest : public ShopTests::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        InventoryTemplateScene::Register();
        Engine::SceneManager::LoadScene(InventoryTemplateScene::kName);
        Frames();
        inventory = Engine::Object::FindObjectOfType<CustomInventoryShelvesComponent>();
        // A fatal failure here makes the test framework skip the test body, so the tests can use
        // inventory without checking it.
        ASSERT_TRUE(inventory);
    }

    std::vector<Ref<CustomInventoryShelfComponent>> Shelves() const {
        std::vector<Ref<CustomInventoryShelfComponent>> shelves;
        for (const auto& child : Children(inventory->ShelvesContainer))
            shelves.push_back(child->GetComponent<CustomInventoryShelfComponent>());
        return shelves;
    }
    // The shown products by id, and their ids in shelf order.
    std::map<std::string, Ref<CustomInventoryProductComponent>> Products() const {
        // Keyed by the title text, so the result is in alphabetical order, not shelf order, and
        // two products with one title would take a single entry. Use Titles() where the order on
        // the shelf matters.
        std::map<std::string, Ref<CustomInventoryProductComponent>> products;
        for (const auto& shelf : Shelves())
            for (const auto& child : Children(shelf->ProductsContainer)) {
                auto product = child->GetComponent<CustomInventoryProductComponent>();
                products[product->ProductTitle->GetText()] = product;
            }
        return products;
    }
    static std::vector<std::string> Titles(const Ref<CustomInventoryShelfComponent>& shelf) {
        std::vector<std::string> titles;
        for (const auto& child : Children(shelf->ProductsContainer))
            titles.push_back(child->GetComponent<CustomInventoryProductComponent>()->ProductTitle->GetText());
        return titles;
    }
    static void Click(const Ref<CustomInventoryProductComponent>& product) {
        // The assertion is fatal only for this helper: after a press that was not taken the
        // calling test still goes on.
        ASSERT_TRUE(product->GetComponent<Engine::Button>()->Press());
    }
    // The products marked selected, by id.
    std::vector<std::string> Selected() const {
        // Reading the marks also checks them: the overlay has to agree with the flag for every
        // product met on the way. The ids come out alphabetically, so "fire" precedes "hat"
        // although the outfits shelf is first.
        std::vector<std::string> ids;
        for (const auto& [id, product] : Products())
            if (product->Selected) {
                EXPECT_TRUE(Shown(product->SelectedOverlay)) << id;
                ids.push_back(id);
            } else {
                EXPECT_FALSE(Shown(product->SelectedOverlay)) << id;
            }
        return ids;
    }

    Ref<CustomInventoryShelvesComponent> inventory;
};

TEST_F(InventoryTemplateTest, ListedNonBuyableCategoriesInMapOrderWithTheirProductsMarks) {
    // "gems" is not listed, "maps" is listed but buyable, "emotes" is not listed.
    const auto shelves = Shelves();
    ASSERT_EQ(shelves.size(), 2u);
    EXPECT_EQ(shelves[0]->CategoryId, "character_outfits");
    EXPECT_EQ(shelves[0]->CategoryNameView->GetText(), "Outfits");
    EXPECT_EQ(shelves[1]->CategoryId, "spells");
    EXPECT_THAT(Titles(shelves[0]), ElementsAre("hat", "cape", "boots"));
    EXPECT_THAT(Titles(shelves[1]), ElementsAre("fire", "ice"));
    // Rebuilt once per shelf.
    EXPECT_EQ(inventory->ShelvesContainer->GetComponent<Engine::RectTransform>()->LayoutRebuildCount(), 2);

    struct Marks {
        const char* id;
        bool overlay;
        const char* amount;
        bool selected;
        bool badge;
    };
    // The overlay is expected exactly where the amount is "0", on boots and ice. Cape starts as
    // the one selected product, which the click tests below build on.
    const Marks expected[] = {
        {"hat", false, "1", false, false},  {"cape", false, "1", true, false}, {"boots", true, "0", false, false},
        {"fire", false, "2", false, true},  {"ice", true, "0", false, false},
    };
    auto products = Products();
    for (const Marks& m : expected) {
        SCOPED_TRACE(m.id);
        const auto& product = products.at(m.id);
        EXPECT_EQ(Shown(product->Overlay), m.overlay);
        EXPECT_EQ(product->Amount->GetText(), m.amount);
        EXPECT_EQ(product->Selected, m.selected);
        EXPECT_EQ(Shown(product->SelectedOverlay), m.selected);
        EXPECT_EQ(product->Badge->ActiveSelf(), m.badge);
        EXPECT_EQ(product->Master, inventory);
    }
}

TEST_F(InventoryTemplateTest, ClickingAnOwnedProductMovesTheMarkInItsCategoryAndActivatesIt) {
    auto products = Products();
    // Marks a spell by hand, so that both categories hold a mark before the click: cape among the
    // outfits and fire among the spells. The click on hat must then take the mark from cape alone.
    products.at("fire")->SetSelected();
    Click(products.at("hat"));
    // The other category keeps its mark.
    EXPECT_THAT(Selected(), ElementsAre("fire", "hat"));
    EXPECT_TRUE(Product("character_outfits", "hat")->Activated);
    EXPECT_FALSE(Product("character_outfits", "cape")->Activated);
    // The click flag is down again once the activation went through; compare the refused
    // activation in the next test, where it stays up.
    EXPECT_FALSE(products.at("hat")->_clicked);

    // Not owned in a category of one each: nothing happens.
    Click(products.at("boots"));
    EXPECT_THAT(Selected(), ElementsAre("fire", "hat"));
    EXPECT_FALSE(products.at("boots")->_clicked);
    EXPECT_FALSE(Product("character_outfits", "boots")->Activated);
}

TEST_F(InventoryTemplateTest, ARefusedActivationKeepsTheMarkAndTheClick) {
    auto products = Products();
    // Gives the spells a mark that can move. After the click it has gone from fire to ice although
    // ice was not activated, while cape in the other category keeps its own.
    products.at("fire")->SetSelected();
    // Empties the log after the loading, so the zero count at the end covers just the click and
    // the frame after it: the refusal is silent.
    log->Clear();
    // Not owned, but its category allows several: the click goes through and the activation is refused.
    Click(products.at("ice"));
    Frames(1);
    EXPECT_THAT(Selected(), ElementsAre("cape", "ice"));
    EXPECT_TRUE(products.at("ice")->_clicked);
    EXPECT_FALSE(Product("spells", "ice")->Activated);
    EXPECT_EQ(log->Count(), 0u);
}

TEST_F(InventoryTemplateTest, AShelfFilledAgainGivesItsNewProductsTheMaster) {
    auto outfits = Shelves()[0];
    outfits->Init("character_outfits");
    Frames(1);
    // Fetched after the refill, so that the checks meet the products the shelf holds now. Five are
    // expected: three outfits made again and the two spells that were left alone.
    auto products = Products();
    ASSERT_EQ(products.size(), 5u);
    EXPECT_EQ(products.at("hat")->Master, inventory);
    Click(products.at("hat"));
    // Cape was marked at the start, so a lone "hat" shows that the new products still take the
    // mark from each other.
    EXPECT_THAT(Selected(), ElementsAre("hat"));
}

} // namespace
