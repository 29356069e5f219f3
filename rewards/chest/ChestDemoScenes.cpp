/*
 * Builds two chest screens in code instead of loading them from a file. Each builder makes a root
 * object, an inactive template with its widgets and buttons, and a controlling component that is
 * given the template and a separate container for the copies. Register ties the builders to their
 * scene names and has to run before those scenes are asked for by name. The builders fill every
 * reference by hand, so a new widget field of a template component needs a line here too.
 */
#include "rewards/chest/ChestDemoScenes.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/chest/ChestsShopTemplate.h"
#include "rewards/chest/UserChestsTemplate.h"

#include <string>

namespace Dovix::Template::Chests {

namespace {

Engine::Ref<Engine::GameObject> Child(const Engine::Ref<Engine::GameObject>& parent, const std::string& name) {
    auto child = Engine::GameObject::Create(name);
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    return child;
}

// Every widget gets an object of its own, so it can be shown or hidden apart from its neighbours,
// as BuildUserChests does with the claim button.
template <class Widget>
Engine::Ref<Widget> Widget_(const Engine::Ref<Engine::GameObject>& parent, const std::string& name) {
    return Child(parent, name)->AddComponent<Widget>();
}

// A button whose press calls `operation` on `target`; a copy of the object calls its own copy of `target`.
template <class Target>
Engine::Ref<Engine::Button> Bound(const Engine::Ref<Engine::GameObject>& parent, const std::string& name,
                                  const Engine::Ref<Target>& target, void (Target::*operation)()) {
    auto button = Widget_<Engine::Button>(parent, name);
    // The reference is captured by value and tested at press time, not when the button is built,
    // so a press with no target left does nothing.
    button->OnClick().AddListener([target, operation] {
        if (target) ((*target).*operation)();
    });
    return button;
}

} // namespace

void ChestDemoScenes::Register() {
    Engine::SceneManager::RegisterScene(std::string(kChestsShopScene), BuildChestsShop);
    Engine::SceneManager::RegisterScene(std::string(kUserChestsScene), BuildUserChests);
}

void ChestDemoScenes::BuildChestsShop(Engine::Scene&) {
    using namespace ChestsShop;
    auto root = Engine::GameObject::Create("Chests Shop");
    auto offer = Child(root, "Chest Offer");
    // The template itself stays hidden; InitChest activates each copy it makes from it.
    offer->SetActive(false);
    auto offerComponent = offer->AddComponent<ChestShopComponent>();
    offerComponent->Name = Widget_<Engine::Text>(offer, "Name");
    offerComponent->Icon = Widget_<Engine::Image>(offer, "Icon");
    offerComponent->Price = Widget_<Engine::Text>(offer, "Price");
    Bound(offer, "Buy", offerComponent, &ChestShopComponent::BuyChest);
    Bound(offer, "Unlock", offerComponent, &ChestShopComponent::UnlockProduct);

    // Start throws when ChestTemplate is empty, so the fields below must be filled before it runs.
    auto shop = Child(root, "Shop")->AddComponent<ChestsShopSceneDovix>();
    shop->ChestsContainer = Child(root, "Chests");
    shop->ChestTemplate = offer;
    shop->UserNbMoney = Widget_<Engine::Text>(root, "Wallet");
    // This one currency serves the wallet line, the earn button and, through InitChest, the price
    // and payment of each offer.
    shop->currency = CURRENCY::SOFT;
    shop->amountToEarn = kAmountToEarn;
    Bound(root, "Earn", shop, &ChestsShopSceneDovix::EarnMoney);
}

void ChestDemoScenes::BuildUserChests(Engine::Scene&) {
    using namespace UserChests;
    auto root = Engine::GameObject::Create("User Chests");
    auto owned = Child(root, "Owned Chest");
    owned->SetActive(false);
    auto chest = owned->AddComponent<CustomChestComponent>();
    chest->icon = Widget_<Engine::Image>(owned, "Icon");
    chest->nbTimeRemaining = Widget_<Engine::Text>(owned, "Time Remaining");
    // Time Remaining, Claim and Accelerate start hidden, while Icon, Open, Price, Activate and
    // Free Wait start visible. The switch is on the widget's own object, separate from the one on
    // the whole template.
    chest->nbTimeRemaining->GetGameObject()->SetActive(false);
    chest->openButton = Bound(owned, "Open", chest, &CustomChestComponent::OpenChest);
    chest->nbCurrencyToOpen = Widget_<Engine::Text>(owned, "Price");
    chest->activationButton = Bound(owned, "Activate", chest, &CustomChestComponent::ActivateChest);
    chest->nbTimeBeforeUnlockFree = Widget_<Engine::Text>(owned, "Free Wait");
    chest->claimButton = Bound(owned, "Claim", chest, &CustomChestComponent::ClaimChest);
    chest->claimButton->GetGameObject()->SetActive(false);
    // Bound deduces Target from both the reference and the method pointer, and the two must agree.
    // AccelerateChest is named through ChestComponent, so passing chest would give
    // CustomChestComponent on one side and ChestComponent on the other and fail to compile.
    const Engine::Ref<Vorbex::Services::MetaGame::Chest::Plexa::ChestComponent> base = chest;
    chest->accelerateButton =
        Bound(owned, "Accelerate", base, &Vorbex::Services::MetaGame::Chest::Plexa::ChestComponent::AccelerateChest);
    chest->accelerateButton->GetGameObject()->SetActive(false);

    // As in the shop, the template hangs under the root and not under the container, so "Chests"
    // holds nothing but copies.
    auto container = Child(root, "Slots")->AddComponent<CustomUserChestsContainerComponent>();
    container->ChestsContainer = Child(root, "Chests");
    container->ChestTemplate = owned;
}

} // namespace Dovix::Template::Chests
