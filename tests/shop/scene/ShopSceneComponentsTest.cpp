/*
 * Runs the shop's scene components on real scene objects: the manager and the shelf clear a
 * container and fill it with copies of a product template, and the purchase button buys the
 * product of the object it was given. The small subclasses below make the copies readable and let
 * a test choose a shelf's products or its failure. Fields have to be set before frames run or Init
 * is called, and a frame must pass before the container is read. What is shown is then compared
 * with the catalogue, the wallets, the stored quantities and the log.
 */
#include "engine/log/CaptureLogSink.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shop/scene/PurchaseButtonComponent.h"
#include "shop/scene/ShopManager.h"
#include "shop/scene/ShopProductComponent.h"
#include "shop/scene/ShopShelfComponent.h"
#include "tests/shop/scene/SceneFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vorbex::Services::MetaGame::Shop::PurchaseButtonComponent;
using Vorbex::Services::MetaGame::Shop::ShopManager;
using Vorbex::Services::MetaGame::Shop::ShopProductComponent;
using Vorbex::Services::MetaGame::Shop::ShopShelfComponent;

// Shows its product's id and owned quantity, and counts its initialisations.
class LabelledProduct : public ShopProductComponent {
public:
    // The base runs first so that Product() is set as in any other product component. The label
    // may be null, as in the test that puts a second component on the template.
    void Init(const ProductPtr& product) override {
        ShopProductComponent::Init(product);
        ++inits;
        if (Label) Label->SetText(*product->ProductId + " x" + std::to_string(product->Quantity));
    }
    Engine::Ref<Engine::Text> Label;
    int inits = 0;
};

// A shelf of the products it is given, or of a failure.
class ListedShelf : public ShopShelfComponent {
public:
    // A failure wins over the products when both are set. The promise is settled on return, so
    // filling the shelf waits for no request.
    Engine::Promise<ProductList> GetProducts() override {
        if (failure) return Engine::Promise<ProductList>::Rejected(std::runtime_error(*failure));
        return Engine::Promise<ProductList>::Resolved(products);
    }
    ProductList products;
    std::optional<std::string> failure;
};

// Adds nothing, so the tests exercise the base class's own behaviour.
class BuyButton : public PurchaseButtonComponent {};

// The text of what the call throws ("" when it throws nothing).
template <class F>
std::string Thrown(F&& call) {
    // Catches standard exceptions only; anything else goes on to the test framework.
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

class ShopSceneComponentsTest : public ShopTests::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        auto templates = GameObject::Create("Templates");
        // The template is active itself but sits under an inactive parent, so it does not run in
        // the scene, while a copy placed in the container does.
        templates->SetActive(false);
        productTemplate = GameObject::Create("Product");
        productTemplate->GetTransform()->SetParent(templates->GetTransform(), false);
        auto label = GameObject::Create("Label");
        label->GetTransform()->SetParent(productTemplate->GetTransform(), false);
        // The label is a child of the template, so every copy brings its own text and products do
        // not overwrite each other's.
        productTemplate->AddComponent<LabelledProduct>()->Label = label->AddComponent<Engine::Text>();
        container = GameObject::Create("Container");
        // A leftover child: its presence or absence shows whether a component cleared the
        // container.
        GameObject::Create("Old")->GetTransform()->SetParent(container->GetTransform(), false);
    }

    // Each shown product's label, in child order.
    std::vector<std::string> Labels() const {
        // Expects a labelled product on every living child, so it may be called only once "Old"
        // has been cleared away.
        std::vector<std::string> labels;
        for (const auto& child : Children(container))
            labels.push_back(child->GetComponent<LabelledProduct>()->Label->GetText());
        return labels;
    }
    std::vector<std::string> ShownIds() const {
        std::vector<std::string> ids;
        for (const auto& child : Children(container))
            ids.push_back(*child->GetComponent<ShopProductComponent>()->Product()->ProductId);
        return ids;
    }

    // The fields are set before the frames run, because the manager lists the catalogue when it
    // starts. Without the template, that start is what fails.
    Ref<ShopManager> StartManager(bool withTemplate = true) {
        auto manager = GameObject::Create("Manager")->AddComponent<ShopManager>();
        manager->ProductsContainer = container;
        if (withTemplate) manager->DefaultShopProductTemplate = productTemplate;
        Frames();
        return manager;
    }
    // The shelf comes back unfilled: the test chooses its products or failure, then calls Init.
    Ref<ListedShelf> MakeShelf() {
        auto shelf = GameObject::Create("Shelf")->AddComponent<ListedShelf>();
        shelf->ProductsContainer = container;
        shelf->ShopProductTemplate = productTemplate;
        return shelf;
    }

    Ref<GameObject> productTemplate;
    Ref<GameObject> container;
};

// The manager does not filter: pearl, which is not for sale, and the categories that cannot be
// bought are listed with the rest.
TEST_F(ShopSceneComponentsTest, TheManagerListsEveryProductOfEveryCategoryInCatalogueOrder) {
    StartManager();
    EXPECT_THAT(ShownIds(), ElementsAre("opal", "ruby", "pearl", "beryl", "hat", "cape", "boots", "atlas", "fire",
                                        "ice", "wave"));
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u);
}

// The template is checked before the container is cleared, so the old child survives the failure.
TEST_F(ShopSceneComponentsTest, WithoutATemplateTheManagerFailsAndTouchesNothing) {
    StartManager(false);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Exception, "ShopProduct Template was not defined"));
    ASSERT_EQ(Children(container).size(), 1u);
    EXPECT_EQ(Children(container)[0]->Name(), "Old");
}

TEST_F(ShopSceneComponentsTest, AnEmptyOrMissingCatalogueStillClearsTheContainerUnreported) {
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "no catalogue at all" : "an empty catalogue");
        // Each round begins with a fresh fixture. Tearing down first keeps the calls in pairs with
        // the framework's own SetUp before the test and TearDown after it.
        TearDown();
        SetUp();
        // SetUp has cached the full catalogue, so it is removed or replaced before the manager
        // starts and reads it.
        if (missing) Engine::Preferences::DeleteKey(Key(false));
        else Cache(false, "{}");
        StartManager();
        EXPECT_THAT(Children(container), IsEmpty());
        EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u);
        EXPECT_EQ(log->Count(Engine::LogType::Error), 0u);
    }
}

TEST_F(ShopSceneComponentsTest, OnlyTheFirstProductComponentOfATemplateIsInitialised) {
    // This second component has no label and must stay as created: no initialisation and no
    // product.
    productTemplate->AddComponent<LabelledProduct>();
    StartManager();
    const auto components = Children(container).at(0)->GetComponents<LabelledProduct>();
    ASSERT_EQ(components.size(), 2u);
    EXPECT_EQ(components[0]->inits, 1);
    EXPECT_EQ(*components[0]->Product()->ProductId, "opal");
    EXPECT_EQ(components[1]->inits, 0);
    EXPECT_EQ(components[1]->Product(), nullptr);
}

TEST_F(ShopSceneComponentsTest, ATemplateWithoutAProductComponentFails) {
    auto bare = GameObject::Create("Bare");
    auto manager = GameObject::Create("Manager")->AddComponent<ShopManager>();
    manager->ProductsContainer = container;
    manager->DefaultShopProductTemplate = bare;
    auto shelf = MakeShelf();
    shelf->ShopProductTemplate = bare;
    const char* missing = "The ShopProduct Template does not have a ShopProductComponent script attached";
    // Called directly, InitProduct throws to its caller. The same failure during a frame is caught
    // by the engine and ends up in the log.
    EXPECT_EQ(Thrown([&] { manager->InitProduct(Product("gems", "opal")); }), missing);
    EXPECT_EQ(Thrown([&] { shelf->InitProduct(Product("gems", "opal")); }), missing);

    // Met while the catalogue is listed: the engine's exception line.
    Frames();
    EXPECT_TRUE(log->HasLine(Engine::LogType::Exception, missing));
}

TEST_F(ShopSceneComponentsTest, AShelfRefilledDestroysWhatItShowedBefore) {
    auto shelf = MakeShelf();
    shelf->products = {Product("gems", "ruby"), Product("maps", "atlas")};
    shelf->Init();
    Frames(1);
    EXPECT_THAT(Labels(), ElementsAre("ruby x0", "atlas x0"));
    // Keeps references to the first copies, so that their destruction can be checked and not just
    // their absence from the container.
    const auto before = Children(container);

    shelf->products = {Product("spells", "fire")};
    shelf->Init();
    Frames(1);
    EXPECT_THAT(Labels(), ElementsAre("fire x2"));
    // A reference to a destroyed object compares equal to null even though the vector still holds
    // it.
    for (const auto& old : before) EXPECT_EQ(old, nullptr);
}

// The container is cleared although the list fails, so "Old" is gone too. A rejected list is only
// logged, whereas a missing template is thrown straight out of Init.
TEST_F(ShopSceneComponentsTest, AShelfWhoseListFailsLogsItAndStaysEmpty) {
    auto shelf = MakeShelf();
    shelf->failure = "no such shelf";
    shelf->Init();
    Frames(1);
    EXPECT_THAT(Children(container), IsEmpty());
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "no such shelf"));

    shelf->ShopProductTemplate = nullptr;
    EXPECT_EQ(Thrown([&] { shelf->Init(); }), "ShopProduct Template was not defined");
}

// A ruby costs 2 PREMIUM or 10 COINS. Two presses take PREMIUM from 5 to 3 to 1 and leave the 100
// COINS alone, which shows that the button's currency decides.
TEST_F(ShopSceneComponentsTest, EachPressBuysOneUnitInTheButtonsCurrency) {
    StartWith(CURRENCY::COINS, 100);
    StartWith(CURRENCY::PREMIUM, 5);
    auto shelf = MakeShelf();
    shelf->products = {Product("gems", "ruby")};
    shelf->Init();
    Frames(1);
    auto buttonObject = GameObject::Create("Buy");
    auto button = buttonObject->AddComponent<Engine::Button>();
    // The button is given the shown copy, and finds the product to buy through the component on
    // it.
    buttonObject->AddComponent<BuyButton>()->Init(Children(container).at(0), CURRENCY::PREMIUM);
    Frames(1);

    ASSERT_TRUE(button->Press());
    EXPECT_EQ(Balance(CURRENCY::PREMIUM), 3);
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(Balance(CURRENCY::PREMIUM), 1);
    EXPECT_EQ(Balance(CURRENCY::COINS), 100);
    EXPECT_EQ(Product("gems", "ruby")->Quantity, 2);
    // The purchase must reach the saved profile as well as the product in memory.
    EXPECT_EQ(StoredQuantity("gems", "ruby"), 2);

    // Too little money: one info line, and the screen and the button as they were.
    log->Clear();
    // The press is accepted, but 1 PREMIUM does not cover the price of 2, so the purchase is
    // refused and the quantity stays at 2.
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(log->Lines(Engine::LogType::Log).size(), 1u);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "You don't have enough PREMIUM"));
    EXPECT_EQ(Balance(CURRENCY::PREMIUM), 1);
    EXPECT_EQ(Product("gems", "ruby")->Quantity, 2);
    Frames(1);
    // With exactly the price in the wallet the same button buys again, so the refusal has not left
    // it blocked.
    StartWith(CURRENCY::PREMIUM, 2);
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(Product("gems", "ruby")->Quantity, 3);

    // Nothing is shown again by itself; the shelf shows the purchases once it is filled again.
    EXPECT_THAT(Labels(), ElementsAre("ruby x0"));
    shelf->Init();
    Frames(1);
    EXPECT_THAT(Labels(), ElementsAre("ruby x3"));
}

// Init accepts a parent without a product; the error comes only when a purchase is made, and is
// thrown to the caller.
TEST_F(ShopSceneComponentsTest, APurchaseButtonWhoseParentHasNoProductFails) {
    auto button = GameObject::Create("Buy")->AddComponent<BuyButton>();
    button->Init(GameObject::Create("Plain"), CURRENCY::COINS);
    EXPECT_EQ(Thrown([&] { button->MakePurchase(1); }),
              "The ShopSelf Template does not have a ShopProductComponent script attached");
}

} // namespace
