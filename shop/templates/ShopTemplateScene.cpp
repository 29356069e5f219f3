/*
 * Assembles the shop screen in code, from the inside out: the purchase button template goes into
 * the tile template, that one into the shelf template, and the shelf template into the screen
 * root. At run time the screen, shelves and tiles make their copies from these.
 */
#include "shop/templates/ShopTemplateScene.h"

#include "engine/math/Color.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "shop/money/AmountCurrencyComponent.h"
#include "shop/templates/CustomPurchaseButtonComponent.h"
#include "shop/templates/CustomShopProductComponent.h"
#include "shop/templates/CustomShopShelfComponent.h"
#include "shop/templates/CustomShopShelvesComponent.h"
#include "shop/templates/TemplateSceneParts.h"

#include <utility>

namespace Vorbex::Template::Shop {

namespace {

using Engine::GameObject;
using Engine::Ref;
using Parts = TemplateSceneParts;
using CURRENCY = Services::MetaGame::Shop::CURRENCY;

Ref<GameObject> PurchaseButton(const Ref<GameObject>& templates) {
    auto button = Parts::Child(templates, "PurchaseButton");
    // This image on the button object itself is the one CustomPurchaseButtonComponent::Init()
    // finds and colours.
    button->AddComponent<Engine::Image>();
    button->AddComponent<Engine::Button>();
    auto look = button->AddComponent<Services::MetaGame::Money::Plexa::AmountCurrencyComponent>();
    // One colour per currency: a button set up for COINS takes the yellow entry as its base
    // colour.
    look->CurrencySettings = {{CURRENCY::COINS, Engine::Color::Yellow(), nullptr},
                              {CURRENCY::PREMIUM, Engine::Color::Magenta(), nullptr},
                              {CURRENCY::SOFT, Engine::Color::Green(), nullptr}};
    look->CurrencyAmount = Parts::AddText(button, "Amount");
    look->CurrencyLogo = Parts::AddImage(button, "Logo");
    // The display must be linked here, since the button's Init() uses it and its CurrencyAmount
    // without a null check.
    button->AddComponent<CustomPurchaseButtonComponent>()->AmountCurrencyComponent = look;
    return button;
}

Ref<GameObject> Product(const Ref<GameObject>& templates) {
    auto product = Parts::Child(templates, "ShopProduct");
    auto component = product->AddComponent<CustomShopProductComponent>();
    component->ProductTitle = Parts::AddText(product, "Title");
    component->ProductPlaceHolder = Parts::AddImage(product, "PlaceHolder");
    component->ProductImage = Parts::AddImage(product, "Icon", false);
    component->PurchaseButtonsContainer = Parts::Child(product, "PurchaseButtons");
    // The button template is placed under the templates root and not in PurchaseButtonsContainer,
    // whose children are destroyed each time the tile is filled.
    component->PurchaseButtonTemplate = PurchaseButton(templates);
    return product;
}

} // namespace

void ShopTemplateScene::Register(std::string name) { Engine::SceneManager::RegisterScene(std::move(name), &Build); }

void ShopTemplateScene::Build(Engine::Scene&) {
    auto templates = Parts::TemplateHolder();
    // The right side is evaluated first, so all templates are complete before the screen root is
    // made and receives the shelf template that its Start() requires.
    Parts::ScreenRoot<CustomShopShelvesComponent>("Shop")->DefaultShopShelfTemplate =
        Parts::ShelfTemplate<CustomShopShelfComponent>(templates, "ShopShelf", Product(templates));
}

} // namespace Vorbex::Template::Shop
